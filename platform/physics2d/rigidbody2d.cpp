#include "platform/physics2d/rigidbody2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

b2BodyType ToBox2D(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

void CollectColliders(GameObject& object, std::vector<Collider2D*>& out) {
  for (Collider2D* c : object.GetComponents<Collider2D>()) out.push_back(c);
  for (Transform* child : object.transform().children()) {
    // A child with its own body keeps its colliders.
    if (child->gameObject().GetComponent<Rigidbody2D>()) continue;
    CollectColliders(child->gameObject(), out);
  }
}

}  // namespace

void Rigidbody2D::Fields(FieldVisitor& v) {
  v.Field("bodyType", bodyType_, {"Dynamic", "Kinematic", "Static"});
  v.Field("collisionDetection", collisionDetection_, {"Discrete", "Continuous"});
  v.Field("mass", mass_);
  v.Field("gravityScale", gravityScale_);
  v.Field("linearDrag", linearDrag_);
  v.Field("angularDrag", angularDrag_);
  v.Field("restDrag", restDrag_);
  bool fx = constraints_ & kFreezePositionX, fy = constraints_ & kFreezePositionY, fr = constraints_ & kFreezeRotation;
  v.Field("freezePositionX", fx);
  v.Field("freezePositionY", fy);
  v.Field("freezeRotation", fr);
  constraints_ = (fx ? kFreezePositionX : 0) | (fy ? kFreezePositionY : 0) | (fr ? kFreezeRotation : 0);
  v.Field("velocity", initialVelocity_);
}

void Rigidbody2D::OnEnable() {
  if (!body_) CreateBody();
  else body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  Physics2D& physics = engine().physics();
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  const Vec3 p = transform().position();
  def.position = {p.x, p.y};
  def.angle = transform().rotation();
  def.gravityScale = gravityScale_;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.linearVelocity = {initialVelocity_.x, initialVelocity_.y};
  def.fixedRotation = constraints_ & kFreezeRotation;
  def.bullet = false;
  body_ = physics.world().CreateBody(&def);
  seenVersion = transform().version();
  physics.Register(*this);

  std::vector<Collider2D*> colliders;
  CollectColliders(gameObject(), colliders);
  for (Collider2D* c : colliders)
    if (c->awoken() && c->gameObject().activeInHierarchy()) c->AttachTo(body_, false);
  ApplyMass();
  RebuildConstraintJoints();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  Physics2D& physics = engine().physics();
  // Box2D recomputes a dynamic body's mass after each fixture leaves; with a
  // tiny piece left far from the body's origin, rounding makes its inertia
  // negative and Box2D aborts. A body about to go needs no mass.
  if (body_->GetType() == b2_dynamicBody) body_->SetType(b2_kinematicBody);
  std::vector<Collider2D*> colliders;
  CollectColliders(gameObject(), colliders);
  for (Collider2D* c : colliders)
    if (c->body() == body_) c->Detach();
  for (b2Joint* j : constraintJoints_) physics.world().DestroyJoint(j);
  constraintJoints_.clear();
  physics.world().DestroyBody(body_);
  body_ = nullptr;
  physics.Unregister(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  if (type != BodyType::Dynamic) {
    // Held by code from now on: nothing of its fall carries over.
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
  }
  ApplyMass();
  RebuildConstraintJoints();
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass;
  ApplyMass();
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (customCenter_ || !body_) return center_;
  const b2Vec2 c = body_->GetLocalCenter();
  return {c.x, c.y};
}

void Rigidbody2D::SetCenterOfMass(Vec2 local) {
  customCenter_ = true;
  center_ = local;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  const bool changed = scale != gravityScale_;
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  // Box2D leaves a sleeping body asleep, so a body floating at scale 0 would
  // never fall once given gravity.
  if (changed) body_->SetAwake(true);
}

void Rigidbody2D::SetConstraints(std::int32_t flags) {
  constraints_ = flags & kFreezeAll;
  if (!body_) return;
  const bool fixedRotation = constraints_ & kFreezeRotation;
  if (body_->IsFixedRotation() != fixedRotation) {
    // Box2D recomputes the mass from the shapes when the flag changes,
    // which would lose the mass set on this body.
    body_->SetFixedRotation(fixedRotation);
    ApplyMass();
  }
  body_->SetAwake(true);
  RebuildConstraintJoints();
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return initialVelocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity({v.x, v.y});
  else initialVelocity_ = v;
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() : 0; }
void Rigidbody2D::SetAngularVelocity(float w) {
  if (body_) body_->SetAngularVelocity(w);
}
Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

// Box2D derives mass from density × area; the game sets mass directly, so the
// shapes' mass data is rescaled to `mass_` and, when set, moved to the custom
// centre (parallel-axis theorem keeps the inertia right).
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetDensity(1.0f);
  body_->ResetMassData();
  const float area = body_->GetMass();
  const b2Vec2 centroid = body_->GetLocalCenter();
  const float mass = mass_ > 0 ? mass_ : 1e-4f;
  b2MassData data;
  data.mass = mass;
  data.center = customCenter_ ? b2Vec2(center_.x, center_.y) : centroid;
  float inertiaAboutCentre;
  if (area > 0) {
    const float inertiaAboutOrigin = body_->GetInertia();  // about the body origin
    const float centroidInertia = inertiaAboutOrigin - area * b2Dot(centroid, centroid);
    inertiaAboutCentre = centroidInertia * (mass / area) + mass * b2DistanceSquared(centroid, data.center);
  } else {
    inertiaAboutCentre = mass * 0.01f;  // no shapes yet: a point-like body still turns
  }
  data.I = inertiaAboutCentre + mass * b2Dot(data.center, data.center);
  body_->SetMassData(&data);
  reach_ = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      reach_ = std::max(reach_, b2Distance(circle->m_p, data.center) + circle->m_radius);
    } else if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < polygon->m_count; ++i) reach_ = std::max(reach_, b2Distance(polygon->m_vertices[i], data.center));
    }
  }
}

void Rigidbody2D::ApplyRestDrag(float dt) {
  if (restDrag_ <= 0 || !body_ || body_->GetType() != b2_dynamicBody || !body_->IsAwake()) return;
  const bool creeping = body_->GetLinearVelocity().LengthSquared() < kRestSpeed * kRestSpeed &&
                        std::fabs(body_->GetAngularVelocity()) < kRestSpin;
  creptFor_ = creeping ? creptFor_ + dt : 0;
  body_->SetLinearDamping(resting() ? std::max(linearDrag_, restDrag_) : linearDrag_);
  body_->SetAngularDamping(resting() ? std::max(angularDrag_, restDrag_) : angularDrag_);
}

void Rigidbody2D::OnTeleported() { RebuildConstraintJoints(); }

// Box2D has no per-axis position lock; joints to the ground body hold the
// frozen axes where the body stands now.
void Rigidbody2D::RebuildConstraintJoints() {
  if (!body_) return;
  b2World& world = engine().physics().world();
  for (b2Joint* j : constraintJoints_) world.DestroyJoint(j);
  constraintJoints_.clear();
  const bool fx = constraints_ & kFreezePositionX, fy = constraints_ & kFreezePositionY;
  if (body_->GetType() != b2_dynamicBody || (!fx && !fy)) return;
  b2Body* ground = engine().physics().groundBody();
  const b2Vec2 at = body_->GetWorldCenter();
  if (fx && fy) {
    b2RevoluteJointDef def;
    def.Initialize(ground, body_, at);
    constraintJoints_.push_back(world.CreateJoint(&def));
  } else {
    b2WheelJointDef def;  // free along the one axis left, rotation untouched
    def.Initialize(ground, body_, at, fx ? b2Vec2(0, 1) : b2Vec2(1, 0));
    def.stiffness = 0;
    def.damping = 0;
    constraintJoints_.push_back(world.CreateJoint(&def));
  }
}

}  // namespace ideora
