#pragma once
// Moves a kinematic body on its own: back and forth along `travel` and back
// again once every `period` seconds (easing at the ends, like a pendulum), and
// turning at `angularSpeed`. It moves by velocity, so what it meets is pushed,
// not teleported through. Moving platforms, sweeping arms, spinning blades.
#include "platform/scene/component.h"

namespace ideora {

class KinematicMotion2D final : public ComponentOf<KinematicMotion2D> {
 public:
  static constexpr const char* kTypeName = "KinematicMotion2D";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

  // The path's near end, world units: where the body's phase says the path
  // starts, before the motion has started as after.
  Vec2 pathStart() const;
  Vec2 travel() const { return travel_; }
  float period() const { return period_; }
  float angularSpeed() const { return angularSpeed_; }

 private:
  Vec2 travel_{};          // world units from the start to the far end
  float period_ = 4;       // seconds for the way there and back
  float phase_ = 0;        // 0…1: where in its period it starts; the body is authored standing there
  float angularSpeed_ = 0; // degrees per second, anticlockwise positive
  Vec2 start_{};           // the path's near end
  bool placed_ = false;    // start_ is set: the body has begun to move from where it stood
  double elapsed_ = 0;
};

}  // namespace ideora
