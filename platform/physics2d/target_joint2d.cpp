/*
 * Ties a point on a dynamic body to a movable world target through a Box2D mouse joint. Enabling
 * registers the component and tries to make the joint; disabling destroys it and unregisters. The
 * target is stored here as well as in the joint, so it can be set before a joint exists.
 */
#include "platform/physics2d/target_joint2d.h"

#include <box2d/box2d.h>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void TargetJoint2D::Fields(FieldVisitor& v) {
  v.Field("anchor", anchor_);
  v.Field("target", target_);
  v.Field("autoConfigureTarget", autoConfigureTarget_);
  v.Field("maxForce", maxForce_);
  v.Field("frequency", frequency_);
  v.Field("dampingRatio", dampingRatio_);
}

void TargetJoint2D::OnEnable() {
  engine().physics().Register(*this);
  // Each enable with this flag on replaces the stored target, even one given through SetTarget.
  if (autoConfigureTarget_) target_ = transform().TransformPoint(Vec3(anchor_)).xy();
  EnsureJoint();
}

void TargetJoint2D::OnDisable() {
  DestroyJoint();
  engine().physics().Unregister(*this);
}

void TargetJoint2D::OnDestroy() { OnDisable(); }

void TargetJoint2D::SetTarget(Vec2 world) {
  target_ = world;
  if (joint_) joint_->SetTarget({world.x, world.y});
}

void TargetJoint2D::EnsureJoint() {
  if (joint_) return;
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  // Leaving joint_ null here lets a later call try again.
  if (!rb || !rb->body() || rb->body()->GetType() != b2_dynamicBody) return;
  b2Body* body = rb->body();
  b2MouseJointDef def;
  def.bodyA = engine().physics().groundBody();
  def.bodyB = body;
  // The joint grabs the body at the anchor, then pulls that point to the target.
  def.target = body->GetWorldPoint({anchor_.x, anchor_.y});
  def.maxForce = maxForce_;
  // Box2D's defaults (stiffness 0) pull nothing.
  b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, def.bodyA, def.bodyB);
  joint_ = static_cast<b2MouseJoint*>(engine().physics().world().CreateJoint(&def));
  // Must follow creation: the joint takes its grab point from def.target, so starting with target_
  // there would grab the body at the wrong place.
  joint_->SetTarget({target_.x, target_.y});
}

void TargetJoint2D::DestroyJoint() {
  if (!joint_) return;
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  // Destroying the body already took the joint with it.
  if (rb && rb->body()) engine().physics().world().DestroyJoint(joint_);
  // Cleared even when the body is gone, so EnsureJoint can build a new joint.
  joint_ = nullptr;
}

}  // namespace ideora
