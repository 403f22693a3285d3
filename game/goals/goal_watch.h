#pragma once
// Tells when a level can no longer be won: it takes what every goal detector
// of the scene needs once, at the level's start, and then finds whether any
// detector still has its object and enough of its bodies in play. A body
// that left the playfield or was destroyed is out of play for good.
#include <vector>

#include "game/goals/goal_need.h"
#include "game/goals/playfield.h"

namespace ideora {

class Scene;

class GoalWatch {
 public:
  void Collect(const Scene& scene);
  // False for a level without goal detectors: nothing to lose there.
  bool Hopeless(const Playfield& field) const;

 private:
  std::vector<GoalNeed> needs_;
};

}  // namespace ideora
