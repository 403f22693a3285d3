/*
 * Moves the registered component's object to the requested point, keeping its depth, and then
 * fires the emitter found on that object.
 */
#include "game/goals/goal_burst.h"

#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"

namespace ideora {

Ref<GoalBurst> GoalBurst::control;

void GoalBurst::Awake() { control = this; }

void GoalBurst::At(Vec2 world) {
  GoalBurst* live = control.get();
  if (!live) return;
  Transform& t = live->transform();
  t.SetPosition({world.x, world.y, t.position().z});
  if (auto* emitter = live->gameObject().GetComponent<ParticleEmitter>()) emitter->Burst();
}

}  // namespace ideora
