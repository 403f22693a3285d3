/*
 * Fails the level on a "Mouse" entry; FailLevel raises the same isLevelCompleted flag tested here,
 * so a second entry cannot replay the failure.
 */
#include "game/goals/boundary.h"

#include "game/goals/level_failure.h"
#include "game/state/settings.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/engine.h"

namespace ideora {

void Boundary::Fields(FieldVisitor& v) {
  v.Field("Msg_Fail", Msg_Fail);
  v.Field("Mouse", Mouse);
}

void Boundary::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().tag() != "Mouse") return;
  if (Settings::control->isLevelCompleted) return;
  FailLevel(engine(), Msg_Fail.get());
}

}  // namespace ideora
