#pragma once
// What a goal detector needs to stay winnable: its own object, and at least
// `count` of `bodies` still in play. The drawing controller asks every
// detector of its level once at the start; a level whose detectors all lost
// what they need can no longer be won.
#include <cstdint>
#include <vector>

#include "platform/scene/ref.h"

namespace ideora {

class GameObject;

struct GoalNeed {
  Ref<GameObject> holder;
  std::vector<Ref<GameObject>> bodies;
  std::int32_t count = 0;
};

class GoalDetector {
 public:
  virtual ~GoalDetector() = default;
  virtual GoalNeed Need() const = 0;
};

}  // namespace ideora
