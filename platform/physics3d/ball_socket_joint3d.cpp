#include "platform/physics3d/ball_socket_joint3d.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

float Radians(float degrees) { return degrees * SIMD_PI / 180.0f; }

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

// The joint's frame in the object's space: x the twist axis, y the swing axis
// made square to it, z the second swing axis.
btMatrix3x3 JointBasis(Vec3 axis, Vec3 swing) {
  btVector3 x = ToBullet(axis);
  x = x.length2() > 1e-12f ? x.normalized() : btVector3(1, 0, 0);
  btVector3 y = ToBullet(swing);
  y -= x * x.dot(y);
  if (y.length2() < 1e-12f) {
    // Swing along the twist axis means nothing: any square axis will do.
    btVector3 unused;
    btPlaneSpace1(x, y, unused);
  }
  y.normalize();
  const btVector3 z = x.cross(y);
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

BallSocketJoint3D::~BallSocketJoint3D() {
  DropConstraint();
  if (enabled_) physics_->Unregister(*this);
}

void BallSocketJoint3D::Fields(FieldVisitor& v) {
  v.Field("connectedBody", connectedBody_);
  v.Field("axis", axis_);
  v.Field("swingAxis", swingAxis_);
  v.Field("lowTwistLimit", lowTwistLimit_);
  v.Field("highTwistLimit", highTwistLimit_);
  v.Field("swing1Limit", swing1Limit_);
  v.Field("swing2Limit", swing2Limit_);
}

void BallSocketJoint3D::OnEnable() {
  // A joint always moves a body of its own.
  if (!gameObject().GetComponent<Rigidbody3D>()) gameObject().AddComponent<Rigidbody3D>();
  enabled_ = true;
  if (connectedBody_) connectedWasSet_ = true;  // as the scene file gave it
  physics_ = &engine().physics3d();
  physics_->Register(*this);
}

void BallSocketJoint3D::OnDisable() {
  DropConstraint();
  enabled_ = false;
  physics_->Unregister(*this);
}

void BallSocketJoint3D::SetConnectedBody(Rigidbody3D* body) {
  connectedBody_ = body;
  connectedWasSet_ = body != nullptr;
  Remake();
}

void BallSocketJoint3D::SetAxis(Vec3 axis) { axis_ = axis; Remake(); }
void BallSocketJoint3D::SetSwingAxis(Vec3 axis) { swingAxis_ = axis; Remake(); }
void BallSocketJoint3D::SetLowTwistLimit(float degrees) { lowTwistLimit_ = degrees; ApplyLimits(); }
void BallSocketJoint3D::SetHighTwistLimit(float degrees) { highTwistLimit_ = degrees; ApplyLimits(); }
void BallSocketJoint3D::SetSwing1Limit(float degrees) { swing1Limit_ = degrees; ApplyLimits(); }
void BallSocketJoint3D::SetSwing2Limit(float degrees) { swing2Limit_ = degrees; ApplyLimits(); }

void BallSocketJoint3D::Remake() { DropConstraint(); }

bool BallSocketJoint3D::Holds(const btRigidBody* body) const {
  return constraint_ && (body == bodyA_ || body == bodyB_);
}

// Bullet's cone-twist joint has one symmetric twist limit; the 6-dof joint has
// a low and a high one per axis. Its rotation order X, Y, Z puts the twist on
// the first axis (the middle one is limited to ±90°, fine for a swing). Its
// angles are the connected body's turn relative to this one, the opposite of
// ours, so the twist range is mirrored.
void BallSocketJoint3D::ApplyLimits() {
  if (!constraint_) return;
  constraint_->setAngularLowerLimit({-Radians(highTwistLimit_), -Radians(swing1Limit_), -Radians(swing2Limit_)});
  constraint_->setAngularUpperLimit({-Radians(lowTwistLimit_), Radians(swing1Limit_), Radians(swing2Limit_)});
  bodyA_->activate(true);
  if (bodyB_) bodyB_->activate(true);
}

void BallSocketJoint3D::EnsureConstraint() {
  if (constraint_ || !enabled_) return;
  Rigidbody3D* own = gameObject().GetComponent<Rigidbody3D>();
  if (!own || !own->body() || !own->body()->isInWorld()) return;
  Rigidbody3D* other = connectedBody_.get();
  if (connectedWasSet_ && (!other || !other->body())) return;  // its partner is gone
  if (other && !other->body()->isInWorld()) return;            // waits for it to come back
  if (other == own) return;

  bodyA_ = own->body();
  bodyB_ = other ? other->body() : nullptr;
  // Bullet measures the second body's turn relative to the first, and its
  // single-body joint takes the body as the second: so this object's body is
  // always the second, and the connected one (or the world) the first.
  const btTransform frameOwn(JointBasis(axis_, swingAxis_), btVector3(0, 0, 0));
  if (bodyB_) {
    const btTransform jointInWorld = bodyA_->getWorldTransform() * frameOwn;
    const btTransform frameOther = bodyB_->getWorldTransform().inverse() * jointInWorld;
    constraint_ = new btGeneric6DofSpring2Constraint(*bodyB_, *bodyA_, frameOther, frameOwn, RO_XYZ);
  } else {
    constraint_ = new btGeneric6DofSpring2Constraint(*bodyA_, frameOwn, RO_XYZ);
  }
  constraint_->setLinearLowerLimit({0, 0, 0});
  constraint_->setLinearUpperLimit({0, 0, 0});
  ApplyLimits();
  // Joined bodies pass through each other, as a chain's links must.
  physics_->world().addConstraint(constraint_, true);
}

void BallSocketJoint3D::DropConstraint() {
  if (!constraint_) return;
  physics_->world().removeConstraint(constraint_);
  // What the joint held moves on its own from now on, asleep or not.
  bodyA_->activate(true);
  if (bodyB_) bodyB_->activate(true);
  delete constraint_;
  constraint_ = nullptr;
  bodyA_ = bodyB_ = nullptr;
}

}  // namespace ideora
