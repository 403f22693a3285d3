#pragma once
// Keeps a target's x at the centre of the view and the centre of the view at
// a fixed height, easing toward it with critically damped smoothing. For
// scenes wider than the screen.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Transform;

// One step of critically damped smoothing from `current` toward `target`:
// `smoothTime` seconds to catch up (at least 0.0001), `dt` seconds of step,
// `velocity` carried from step to step. Never passes the target: a step that
// would stops on it with zero velocity.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

class SmoothCamera final : public ComponentOf<SmoothCamera> {
 public:
  static constexpr const char* kTypeName = "SmoothCamera";

  void Fields(FieldVisitor& v) override;
  void Update() override;

  Vec3 velocity() const { return velocity_; }

  float dampTime = 0.15f;  // seconds
  Ref<GameObject> target;  // the object followed; may be empty
  float fixedY = 0;        // world units: the height the centre of the view is brought to

 private:
  Vec3 velocity_{};  // world units per second
};

}  // namespace ideora
