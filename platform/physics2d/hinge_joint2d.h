#pragma once
// Pins its body to a fixed point of the world so that it can only turn about
// that point: doors, trapdoors, paddles, seesaws whose pivot is not the centre
// of mass. Optional angle limits, and an optional motor that turns it at a
// steady speed unless something stronger stops it.
#include "platform/physics2d/physics2d.h"
#include "platform/scene/component.h"

class b2RevoluteJoint;

namespace ideora {

class HingeJoint2D final : public ComponentOf<HingeJoint2D>, public PhysicsJoint {
 public:
  static constexpr const char* kTypeName = "HingeJoint2D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void EnsureJoint() override;
  // The hinge's angle from where the body stood when it was pinned, in degrees; 0 without a joint.
  float angle() const;
  // As authored: the pivot body-local, angles in degrees, anticlockwise positive.
  Vec2 anchor() const { return anchor_; }
  bool useLimits() const { return useLimits_; }
  float lowerAngle() const { return lowerAngle_; }
  float upperAngle() const { return upperAngle_; }
  bool useMotor() const { return useMotor_; }
  float motorSpeed() const { return motorSpeed_; }

 private:
  // True while joint_ still exists: Box2D takes a body's joints with it.
  bool JointAlive() const;
  void DestroyJoint();

  Vec2 anchor_{};          // body-local: the pivot
  bool useLimits_ = false;
  float lowerAngle_ = 0;   // degrees from the starting pose, anticlockwise positive
  float upperAngle_ = 0;
  bool useMotor_ = false;
  float motorSpeed_ = 0;   // degrees per second, anticlockwise positive
  float maxMotorTorque_ = 100;  // newton metres
  b2RevoluteJoint* joint_ = nullptr;
};

}  // namespace ideora
