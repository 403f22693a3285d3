#pragma once
// Goal detectors that declare the level solved the moment their object comes
// into solid contact with a body carrying one tag. Overlaps of a trigger area
// never solve a level through them. One body of that tag in play is enough.
#include <string_view>

#include "game/goals/goal_need.h"
#include "platform/scene/component.h"

namespace ideora {

class InstantGoal : public Component, public GoalDetector {
 public:
  void OnCollisionEnter2D(const Collision2D& collision) override;
  GoalNeed Need() const override;

 protected:
  virtual std::string_view GoalTag() const = 0;
};

// Solved by a body tagged "Target".
class CheckCompleted final : public InstantGoal {
 public:
  static constexpr const char* kTypeName = "CheckCompleted";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::string_view GoalTag() const override { return "Target"; }
};

// Solved by a body tagged "Gravity", the level's loose bodies.
class GravityCheckCompleted final : public InstantGoal {
 public:
  static constexpr const char* kTypeName = "GravityCheckCompleted";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::string_view GoalTag() const override { return "Gravity"; }
};

}  // namespace ideora
