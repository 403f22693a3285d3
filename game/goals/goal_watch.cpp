/*
 * Takes a snapshot of what the detectors on active objects need, then tests those needs against a
 * playfield on demand. Hopeless answers false until Collect has found a detector, and a later
 * Collect replaces the earlier snapshot.
 */
#include "game/goals/goal_watch.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace ideora {
namespace {

bool InPlay(const Ref<GameObject>& body, const Playfield& field) {
  const GameObject* object = body.get();
  // An object already marked for destruction counts as gone even while its reference still
  // resolves.
  return object && !object->destroyPending() && field.Holds(object->transform().position().xy());
}

bool Reachable(const GoalNeed& need, const Playfield& field) {
  if (!InPlay(need.holder, field)) return false;
  const auto inPlay = std::count_if(need.bodies.begin(), need.bodies.end(),
                                    [&](const Ref<GameObject>& body) { return InPlay(body, field); });
  // With count 0 the holder alone decides; with two bodies in play and count 3 the need fails.
  return inPlay >= need.count;
}

}  // namespace

void GoalWatch::Collect(const Scene& scene) {
  needs_.clear();
  for (const auto& object : scene.objects()) {
    if (object->isTemplate() || !object->activeInHierarchy()) continue;
    for (const GoalDetector* detector : object->GetComponents<GoalDetector>()) needs_.push_back(detector->Need());
  }
}

bool GoalWatch::Hopeless(const Playfield& field) const {
  return !needs_.empty() &&
         std::none_of(needs_.begin(), needs_.end(), [&](const GoalNeed& need) { return Reachable(need, field); });
}

}  // namespace ideora
