/*
 * Turns the first matching contact into a solved level with a confetti burst, and reports which
 * bodies could still make that contact.
 */
#include "game/goals/instant_goal.h"

#include "game/goals/goal_burst.h"
#include "game/state/settings.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void InstantGoal::OnCollisionEnter2D(const Collision2D& collision) {
  Log& log = engine().log();
  log.Info("Enter");
  const GameObject* other = collision.gameObject;
  log.Info(other ? other->name() : "");
  Settings& settings = *Settings::control;
  // FailLevel sets the same flag, so a contact after a failure cannot solve the level, nor can a
  // second one burst again.
  if (other && other->tag() == GoalTag() && !settings.isLevelCompleted) {
    log.Info("Collision");
    settings.isLevelCompleted = true;
    GoalBurst::At(collision.point);
  }
}

GoalNeed InstantGoal::Need() const {
  GoalNeed need{&gameObject(), {}, 1};
  for (GameObject* body : gameObject().scene().FindGameObjectsWithTag(GoalTag())) need.bodies.emplace_back(body);
  return need;
}

}  // namespace ideora
