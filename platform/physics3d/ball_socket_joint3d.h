#pragma once
// A ball-and-socket joint with twist and swing limits, holding its object's
// Rigidbody3D (added if missing) at the object's origin to a connected body,
// or to a fixed point in space when there is none.
//
// Axes are in the object's own space: `axis` is the twist axis; `swingAxis`
// (made square to it) is the first swing axis; the second swing axis is
// their cross product. Limits are degrees of the object's turn relative to
// the connected body (or to the world), measured from the pose both had when
// the joint was made: twist from `lowTwistLimit` to `highTwistLimit`, first
// swing within ±`swing1Limit`, second within ±`swing2Limit`.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class btRigidBody;
class btGeneric6DofSpring2Constraint;

namespace ideora {

class Physics3D;
class Rigidbody3D;

class BallSocketJoint3D final : public ComponentOf<BallSocketJoint3D> {
 public:
  static constexpr const char* kTypeName = "BallSocketJoint3D";

  ~BallSocketJoint3D() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody3D* connectedBody() const { return connectedBody_.get(); }
  // Null holds the object to the point in space where it stands at the next step.
  void SetConnectedBody(Rigidbody3D* body);

  // Each setter changes its own value; every other one keeps what it had.
  Vec3 axis() const { return axis_; }
  void SetAxis(Vec3 axis);
  Vec3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(Vec3 axis);
  float lowTwistLimit() const { return lowTwistLimit_; }
  void SetLowTwistLimit(float degrees);
  float highTwistLimit() const { return highTwistLimit_; }
  void SetHighTwistLimit(float degrees);
  float swing1Limit() const { return swing1Limit_; }
  void SetSwing1Limit(float degrees);
  float swing2Limit() const { return swing2Limit_; }
  void SetSwing2Limit(float degrees);

  // Physics internals. The constraint is made at the next step once both
  // bodies exist; a connected body that was set and has since gone leaves
  // the joint holding nothing.
  void EnsureConstraint();
  void DropConstraint();
  bool Holds(const btRigidBody* body) const;
  bool joined() const { return constraint_ != nullptr; }

 private:
  void ApplyLimits();
  // The axes changed: the joint's frames are remade at the next step.
  void Remake();

  Ref<Rigidbody3D> connectedBody_;
  bool connectedWasSet_ = false;
  Vec3 axis_{1, 0, 0};
  Vec3 swingAxis_{0, 1, 0};
  float lowTwistLimit_ = -20;
  float highTwistLimit_ = 70;
  float swing1Limit_ = 40;
  float swing2Limit_ = 40;
  bool enabled_ = false;
  Physics3D* physics_ = nullptr;  // set when first enabled
  btGeneric6DofSpring2Constraint* constraint_ = nullptr;
  btRigidBody* bodyA_ = nullptr;  // this object's
  btRigidBody* bodyB_ = nullptr;  // the connected one's, null for a point in space
};

}  // namespace ideora
