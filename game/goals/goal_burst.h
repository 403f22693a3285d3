#pragma once
// The burst of confetti where a goal is met. The goal detectors say where;
// the emitter on this component's object throws it. One per drawing level.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class GoalBurst final : public ComponentOf<GoalBurst> {
 public:
  static constexpr const char* kTypeName = "GoalBurst";

  // The instance created last; empty once its scene is gone.
  static Ref<GoalBurst> control;
  // A burst at `world` (world units) from the live instance; nothing without one.
  static void At(Vec2 world);

  void Awake() override;
};

}  // namespace ideora
