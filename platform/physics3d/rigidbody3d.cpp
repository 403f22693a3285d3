/*
 * Keeps one Bullet body in step with the component's fields, the object's collider and its 2D
 * transform. The body is made on the first enable, enters and leaves the world as the component is
 * switched, and is deleted when the component is destroyed. Before a step, Physics3D teleports
 * bodies whose transform version differs from seenVersion; after it, poses flow back to the
 * transforms. Mass and drag may be set before the body exists, but velocities and SetRotation need
 * one.
 */
#include "platform/physics3d/rigidbody3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics3d/box_collider3d.h"
#include "platform/physics3d/sphere_collider3d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

// A body with no collider still turns like a small ball rather than not at all.
constexpr float kPointBodyRadius = 0.5f;

btTransform WorldPoseOf(const Transform& t, const btQuaternion& rotation) {
  const Vec3 p = t.position();
  return btTransform(rotation, {p.x, p.y, p.z});
}

btQuaternion TurnAboutZ(float radians) { return btQuaternion(btVector3(0, 0, 1), radians); }

}  // namespace

Rigidbody3D::Rigidbody3D() = default;
// Runs before the shape members are freed, so the body goes before the shapes it points to. After
// OnDestroy it finds no body and does nothing.
Rigidbody3D::~Rigidbody3D() { DestroyBody(); }

void Rigidbody3D::Fields(FieldVisitor& v) {
  v.Field("mass", mass_);
  v.Field("drag", drag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("useGravity", useGravity_);
  v.Field("isKinematic", kinematic_);
}

void Rigidbody3D::OnEnable() {
  // Only the first enable makes a body; a later one puts the same body back into the world.
  if (!body_) CreateBody();
  if (inWorld_) return;
  physics_->world().addRigidBody(body_);
  body_->activate(true);
  inWorld_ = true;
}

void Rigidbody3D::OnDisable() {
  if (!body_ || !inWorld_) return;
  physics_->ReleaseJointsOn(body_);
  physics_->world().removeRigidBody(body_);
  inWorld_ = false;
}

void Rigidbody3D::OnDestroy() { DestroyBody(); }

void Rigidbody3D::CreateBody() {
  physics_ = &engine().physics3d();
  emptyShape_ = std::make_unique<btEmptyShape>();
  // Mass 0 and the empty shape are only a start: ApplyMassAndShape sets the real ones below, once
  // body_ exists for it to work on.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, emptyShape_.get());
  info.m_startWorldTransform = WorldPoseOf(transform(), TurnAboutZ(transform().rotation()));
  body_ = new btRigidBody(info);
  body_->setUserPointer(this);
  shape_ = emptyShape_.get();
  ApplyMassAndShape();
  ApplyDamping();
  // The body was just made from this pose, so the next sync need not teleport it.
  seenVersion = transform().version();
  physics_->Register(*this);
}

void Rigidbody3D::DestroyBody() {
  if (!body_) return;
  // Lets joints go and takes the body out of the world before the delete; a body already out
  // passes straight through.
  OnDisable();
  physics_->Unregister(*this);
  delete body_;
  body_ = nullptr;
}

void Rigidbody3D::RebuildShape() {
  // With no body yet there is nothing to swap: CreateBody reads the collider when it runs.
  if (!body_) return;
  const bool wasInWorld = inWorld_;
  // Bullet caches the shape in the broadphase: swap it while the body is out.
  if (wasInWorld) physics_->world().removeRigidBody(body_);
  ApplyMassAndShape();
  if (wasInWorld) {
    physics_->world().addRigidBody(body_);
    body_->activate(true);
  }
}

void Rigidbody3D::ApplyMassAndShape() {
  const SphereCollider3D* collider = gameObject().GetComponent<SphereCollider3D>();
  const BoxCollider3D* box = gameObject().GetComponent<BoxCollider3D>();
  const Vec3 s = transform().lossyScale();
  if (collider && collider->active()) {
    // A ball can't stretch, so the largest axis scales it, signs dropped: radius 0.5 at scale (1,
    // -3, 2) gives 1.5. The floor of 1e-4 keeps a zero scale or radius from making a shape of no
    // size.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    sphere_ = std::make_unique<btSphereShape>(std::max(collider->radius() * scale, 1e-4f));
    shape_ = sphere_.get();
  } else if (box && box->active()) {
    // Bullet's box takes half lengths: size (2, 4, 1) at scale (3, 1, -1) gives (3, 2, 0.5).
    const Vec3 half = box->size() * 0.5f;
    const auto extent = [](float length, float scale) { return std::max(std::fabs(length * scale), 1e-4f); };
    box_ = std::make_unique<btBoxShape>(btVector3(extent(half.x, s.x), extent(half.y, s.y), extent(half.z, s.z)));
    shape_ = box_.get();
  } else {
    shape_ = emptyShape_.get();
  }
  body_->setCollisionShape(shape_);

  // Only the kinematic flag is handled here; setMassProps sets or clears Bullet's static flag
  // itself, by whether the mass is zero.
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(flags);
    // Bullet takes mass 0 to mean immovable, so a zero or negative mass becomes a tiny one and the
    // body still moves.
    const float mass = mass_ > 0 ? mass_ : 1e-4f;
    btVector3 inertia(0, 0, 0);
    if (shape_ == emptyShape_.get()) {
      // The empty shape has no volume to work out an inertia from, so this uses a solid ball's,
      // 2/5·m·r²: mass 1 gives 0.1 about each axis.
      inertia.setValue(1, 1, 1);
      inertia *= 0.4f * mass * kPointBodyRadius * kPointBodyRadius;
    } else {
      shape_->calculateLocalInertia(mass, inertia);
    }
    body_->setMassProps(mass, inertia);
  }
  // setMassProps changes only the inertia in the body's own axes; the one in world axes must be
  // worked out again from it.
  body_->updateInertiaTensor();
  body_->setGravity(useGravity_ ? physics_->world().getGravity() : btVector3(0, 0, 0));
}

// Bullet scales velocity by (1 - damping)^dt each step; drag d per second
// wants e^(-d·dt), so damping is 1 - e^(-d).
void Rigidbody3D::ApplyDamping() {
  // The default angular drag of 0.05 becomes about 0.0488; zero or negative drag gives no damping.
  auto toBullet = [](float d) { return d > 0 ? 1.0f - std::exp(-d) : 0.0f; };
  body_->setDamping(toBullet(drag_), toBullet(angularDrag_));
}

void Rigidbody3D::SetMass(float mass) {
  mass_ = mass;
  if (body_) ApplyMassAndShape();
}

void Rigidbody3D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) ApplyDamping();
}

Vec3 Rigidbody3D::velocity() const {
  if (!body_) return {};
  const btVector3 v = body_->getLinearVelocity();
  return {v.x(), v.y(), v.z()};
}

void Rigidbody3D::SetVelocity(Vec3 v) {
  // A velocity given before the body exists is dropped, not kept for later.
  if (!body_) return;
  body_->setLinearVelocity({v.x, v.y, v.z});
  // Bullet doesn't move a sleeping body, so without waking it the new velocity would have no
  // effect yet.
  body_->activate(true);
}

Vec3 Rigidbody3D::angularVelocity() const {
  if (!body_) return {};
  const btVector3 w = body_->getAngularVelocity();
  return {w.x(), w.y(), w.z()};
}

void Rigidbody3D::SetAngularVelocity(Vec3 w) {
  if (!body_) return;
  body_->setAngularVelocity({w.x, w.y, w.z});
  body_->activate(true);
}

Vec3 Rigidbody3D::position() const {
  // Once there is a body its own pose is the answer, so a transform moved by code shows here only
  // after the next sync.
  if (!body_) return transform().position();
  const btVector3 p = body_->getWorldTransform().getOrigin();
  return {p.x(), p.y(), p.z()};
}

Quat Rigidbody3D::rotation() const {
  if (!body_) {
    const btQuaternion q = TurnAboutZ(transform().rotation());
    return {q.x(), q.y(), q.z(), q.w()};
  }
  const btQuaternion q = body_->getWorldTransform().getRotation();
  return {q.x(), q.y(), q.z(), q.w()};
}

void Rigidbody3D::SetRotation(Quat q) {
  if (!body_) return;
  btTransform pose = body_->getWorldTransform();
  // A quaternion of another length would not be a pure rotation, so it is brought to length 1
  // first.
  pose.setRotation(btQuaternion(q.x, q.y, q.z, q.w).normalized());
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  body_->activate(true);
}

// Code moved the object: the body follows, keeping its velocity. The 2D
// transform knows only the turn about z, so a tilt out of the plane is kept
// unless that turn itself was changed.
void Rigidbody3D::TeleportToTransform() {
  const btQuaternion current = body_->getWorldTransform().getRotation();
  const btVector3 x = btMatrix3x3(current) * btVector3(1, 0, 0);
  // The turn is read from where the body's x axis points in the xy plane, the same measure
  // WritePoseToTransform uses, so a turn nobody changed compares equal.
  const float bodyTurn = std::atan2(x.y(), x.x());
  const float turn = transform().rotation();
  // remainder brings the difference within half a turn either way, so a transform at 2π matches a
  // body at 0 and the tilt is kept.
  const btQuaternion rotation = std::fabs(std::remainder(turn - bodyTurn, 2 * SIMD_PI)) < 1e-5f
                                    ? current
                                    : TurnAboutZ(turn);
  const btTransform pose = WorldPoseOf(transform(), rotation);
  body_->setWorldTransform(pose);
  body_->setInterpolationWorldTransform(pose);
  body_->activate(true);
  seenVersion = transform().version();
}

void Rigidbody3D::WritePoseToTransform() {
  // A kinematic body follows its transform, so nothing is written back for it.
  if (!body_ || !inWorld_ || kinematic_ || !body_->isActive()) return;
  const btTransform& pose = body_->getWorldTransform();
  const btVector3 p = pose.getOrigin();
  const btVector3 x = pose.getBasis() * btVector3(1, 0, 0);
  transform().SetPosition({p.x(), p.y(), p.z()});
  // A body turned a quarter about z has its x axis at (0, 1, 0), and atan2(1, 0) gives π/2.
  transform().SetRotation(std::atan2(x.y(), x.x()));
}

}  // namespace ideora
