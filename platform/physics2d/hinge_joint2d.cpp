/*
 * Ties the object's dynamic body to the physics ground body with a Box2D revolute joint built from
 * the fields. EnsureJoint can be called repeatedly: it leaves a live joint alone and builds a new
 * one once the old is gone. Box2D may free the joint along with the body, so JointAlive guards
 * each use of the pointer.
 */
#include "platform/physics2d/hinge_joint2d.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

b2Body* DynamicBodyOf(GameObject& object) {
  Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
  return rb && rb->body() && rb->body()->GetType() == b2_dynamicBody ? rb->body() : nullptr;
}

}  // namespace

void HingeJoint2D::Fields(FieldVisitor& v) {
  v.Field("anchor", anchor_);
  v.Field("useLimits", useLimits_);
  v.Field("lowerAngle", lowerAngle_);
  v.Field("upperAngle", upperAngle_);
  v.Field("useMotor", useMotor_);
  v.Field("motorSpeed", motorSpeed_);
  v.Field("maxMotorTorque", maxMotorTorque_);
}

void HingeJoint2D::OnEnable() {
  engine().physics().Register(*this);
  EnsureJoint();
}

void HingeJoint2D::OnDisable() {
  DestroyJoint();
  engine().physics().Unregister(*this);
}

void HingeJoint2D::OnDestroy() { OnDisable(); }

bool HingeJoint2D::JointAlive() const {
  if (!joint_) return false;
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  if (!rb || !rb->body()) return false;
  // Compares addresses only: joint_ may dangle here and must not be dereferenced until the body's
  // list contains it.
  for (b2JointEdge* e = rb->body()->GetJointList(); e; e = e->next)
    if (e->joint == joint_) return true;
  return false;
}

void HingeJoint2D::EnsureJoint() {
  if (JointAlive()) return;
  joint_ = nullptr;
  b2Body* body = DynamicBodyOf(gameObject());
  // Without a dynamic body joint_ stays null, and a later call can try again.
  if (!body) return;
  b2RevoluteJointDef def;
  // Initialize takes the current pose as angle zero, so a rebuilt joint measures its limits and
  // angle() from the pose at that moment.
  def.Initialize(engine().physics().groundBody(), body, body->GetWorldPoint({anchor_.x, anchor_.y}));
  def.enableLimit = useLimits_;
  def.lowerAngle = lowerAngle_ * kRadiansPerDegree;
  def.upperAngle = upperAngle_ * kRadiansPerDegree;
  def.enableMotor = useMotor_;
  def.motorSpeed = motorSpeed_ * kRadiansPerDegree;
  def.maxMotorTorque = maxMotorTorque_;
  joint_ = static_cast<b2RevoluteJoint*>(engine().physics().world().CreateJoint(&def));
}

void HingeJoint2D::DestroyJoint() {
  if (JointAlive()) engine().physics().world().DestroyJoint(joint_);
  joint_ = nullptr;
}

float HingeJoint2D::angle() const { return JointAlive() ? joint_->GetJointAngle() / kRadiansPerDegree : 0; }

}  // namespace ideora
