#include "game/goals/countdown_goal.h"

#include <string>

#include "game/goals/goal_burst.h"
#include "game/screens/settings_popup.h"
#include "game/state/settings.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace ideora {

void CountdownGoal::Fields(FieldVisitor& v) {
  v.Field("Msg_CountDown", Msg_CountDown);
  v.Field("CountDown3", CountDown3);
  v.Field("CountDown2", CountDown2);
  v.Field("CountDown1", CountDown1);
}

void CountdownGoal::Start() {
  if (Settings* state = Settings::control.get()) state->TargetCounts = 0;
}

GoalNeed CountdownGoal::Need() const {
  GoalNeed need{&gameObject(), {}, 0};
  if (NeededTag().empty()) return need;
  for (GameObject* body : gameObject().scene().FindGameObjectsWithTag(NeededTag())) need.bodies.emplace_back(body);
  need.count = GoalValue();
  return need;
}

void CountdownGoal::CountStep(const GameObject* other, int delta) {
  Settings* state = Settings::control.get();
  if (!state) return;
  if (other && Counts(*other) && !state->isLevelCompleted) {
    state->TargetCounts += delta;
    if (delta > 0 && LogsCount()) engine().log().Info(std::to_string(state->TargetCounts));
  }
  // Every notification compares, also one that did not count: that is the
  // only moment a countdown can start.
  if (state->TargetCounts == GoalValue()) {
    CountDownThreeSecond();
  } else {
    state->isLevelCompleted = false;
  }
}

void CountdownGoal::CountDownThreeSecond() {
  Settings* state = Settings::control.get();
  if (!state || state->isCountDown) return;
  state->isCountDown = true;
  engine().StartRoutine(*this, CountDown());
}

// Only reached from a started countdown, which needs the game state, and that outlives every scene.
bool CountdownGoal::OnGoal() const { return Settings::control->TargetCounts == GoalValue(); }

Routine CountdownGoal::CountDown() {
  // Each digit shows for 0.4 s and hides for 0.6 s; the counter is sampled
  // before the second and third digits and at the end, never in between.
  const ResourceRef* const digits[] = {&CountDown3, &CountDown2, &CountDown1};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !OnGoal()) {
      Settings::control->isCountDown = false;
      co_return;
    }
    ShowDigit(*digits[i]);
    co_await WaitForSeconds(0.4);
    HidePanel();
    co_await WaitForSeconds(0.6);
  }
  // A solve leaves isCountDown set, so no later countdown can start.
  if (OnGoal()) {
    Settings::control->isLevelCompleted = true;
    GoalBurst::At(transform().position().xy());
  } else {
    Settings::control->isCountDown = false;
  }
}

void CountdownGoal::ShowDigit(const ResourceRef& digit) {
  if (!Msg_CountDown) return;
  if (Image* image = Msg_CountDown->gameObject().GetComponent<Image>()) image->SetSprite(digit.name);
  Msg_CountDown->Open();
}

void CountdownGoal::HidePanel() {
  if (Msg_CountDown) Msg_CountDown->Close();
}

void ContactCountdownGoal::OnCollisionEnter2D(const Collision2D& collision) { CountStep(collision.gameObject, +1); }
void ContactCountdownGoal::OnCollisionExit2D(const Collision2D& collision) { CountStep(collision.gameObject, -1); }

bool TargetCountdownGoal::Counts(const GameObject& other) const { return other.tag() == "Target"; }

void CheckCompletedCount::Fields(FieldVisitor& v) {
  CountdownGoal::Fields(v);
  v.Field("TargetCounts", TargetCounts);
}

void Trigger_AnythingTouch::OnTriggerEnter2D(Collider2D& other) { CountStep(&other.gameObject(), +1); }
void Trigger_AnythingTouch::OnTriggerExit2D(Collider2D& other) { CountStep(&other.gameObject(), -1); }

bool Trigger_AnythingTouch::Counts(const GameObject& other) const { return other.name().starts_with("Draw"); }

}  // namespace ideora
