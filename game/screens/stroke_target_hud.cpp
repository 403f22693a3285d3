/*
 * Compares the strokes drawn, DrawingManager::cloneNumber, with the selected level's entry in
 * Settings::bestdata. LateUpdate does this repeatedly and passes the result to Show, which
 * remembers what it last displayed and touches the label and stars only on a change.
 */
#include "game/screens/stroke_target_hud.h"

#include "game/drawing/drawing_manager.h"
#include "game/state/settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ideora {
namespace {

// The level's stroke target, or -1 outside the 40 levels (a test scene).
int StrokeTarget() {
  if (!Settings::control) return -1;
  const Settings& settings = *Settings::control;
  const int level = settings.SelectedLevel;
  // Level 1 reads entry 0, so the range must be checked before the subtraction; bestdata may also
  // hold fewer entries than there are levels.
  if (level < 1 || level > Settings::kLevelCount || static_cast<size_t>(level) > settings.bestdata.size()) return -1;
  return settings.bestdata[level - 1];
}

}  // namespace

void StrokeTargetHud::Fields(FieldVisitor& v) {
  v.Field("TargetLabel", TargetLabel);
  v.Field("TargetStars", TargetStars);
  v.Field("Message", Message);
  v.Method("ShowMessage", [this] { ShowMessage(); });
}

void StrokeTargetHud::Start() { LateUpdate(); }

void StrokeTargetHud::LateUpdate() {
  const int target = StrokeTarget();
  // With a target of 2, the second stroke still keeps to it and the third dims the display.
  // Without a target (-1) nothing counts as passed.
  Show(target, target >= 0 && DrawingManager::cloneNumber > target);
}

void StrokeTargetHud::Show(int target, bool passed) {
  if (target == shownTarget_ && passed == shownPassed_) return;
  shownTarget_ = target;
  shownPassed_ = passed;
  const float alpha = passed ? kPassedAlpha : 1.0f;
  if (TargetLabel) {
    TargetLabel->gameObject().SetActive(target >= 0);
    TargetLabel->SetText("≤ " + std::to_string(target));
    TargetLabel->SetColor(TargetLabel->color().WithAlpha(alpha));
  }
  if (TargetStars) {
    TargetStars->gameObject().SetActive(target >= 0);
    TargetStars->SetColor(TargetStars->color().WithAlpha(alpha));
  }
}

void StrokeTargetHud::ShowMessage() {
  if (Message) Message->SetActive(true);
}

}  // namespace ideora
