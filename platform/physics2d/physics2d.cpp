#include "platform/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/resting_islands.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/target_joint2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

struct ContactStart {
  Vec2 point;   // world units
  float speed;  // world units per second along the normal
};

// Where a contact begins and how fast its bodies close along its normal.
// A sensor has no manifold: its point is between the two bodies, its speed 0.
ContactStart StartOf(b2Contact& c) {
  b2Body* a = c.GetFixtureA()->GetBody();
  b2Body* b = c.GetFixtureB()->GetBody();
  const int count = c.GetManifold()->pointCount;
  if (count == 0) {
    const b2Vec2 mid = 0.5f * (a->GetPosition() + b->GetPosition());
    return {{mid.x, mid.y}, 0};
  }
  b2WorldManifold world;
  c.GetWorldManifold(&world);
  b2Vec2 point = world.points[0];
  if (count == 2) point = 0.5f * (world.points[0] + world.points[1]);
  const b2Vec2 closing = b->GetLinearVelocityFromWorldPoint(point) - a->GetLinearVelocityFromWorldPoint(point);
  return {{point.x, point.y}, std::abs(b2Dot(closing, world.normal))};
}
}  // namespace

// Box2D calls these inside Step (and inside fixture/body destruction), where
// the world is locked: they only record.
struct Physics2D::Listener final : b2ContactListener {
  explicit Listener(Physics2D& p) : physics(p) {}
  // Box2D begins a contact before it solves the step, so the bodies'
  // velocities are still those they met with: how hard they hit is read here.
  void BeginContact(b2Contact* c) override {
    const ContactStart start = StartOf(*c);
    physics.RecordContact(c->GetFixtureA(), c->GetFixtureB(), true, start.point, start.speed);
  }
  void EndContact(b2Contact* c) override { physics.RecordContact(c->GetFixtureA(), c->GetFixtureB(), false); }
  Physics2D& physics;
};

struct Physics2D::Filter final : b2ContactFilter {
  explicit Filter(Physics2D& p) : physics(p) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return physics.LayersCollide(ca->gameObject().layer(), cb->gameObject().layer());
  }
  Physics2D& physics;
};

Physics2D::Physics2D(Engine& engine, Vec2 gravity)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
}

// The engine tears the scene down first, so no component is left registered;
// the world takes its bodies with it.
Physics2D::~Physics2D() { world_->SetContactListener(nullptr); }

Vec2 Physics2D::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}
void Physics2D::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

bool Physics2D::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return !((ignore_[a] >> b) & 1u);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

void Physics2D::RefilterAll() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures()) f->Refilter();
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) const {
  struct Query final : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || !mask.Contains(c->gameObject().layer()) || !f->TestPoint(p)) return true;
      found = c;
      return false;
    }
  } query;
  query.p = {point.x, point.y};
  query.mask = mask;
  b2AABB box;
  box.lowerBound = query.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = query.p + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&query, box);
  return query.found;
}

const PhysicsMaterial2D* Physics2D::FindMaterial(const std::string& name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : &it->second;
}

void Physics2D::DefineMaterial(std::string name, PhysicsMaterial2D material) {
  materials_[std::move(name)] = material;
}

void Physics2D::Register(Rigidbody2D& b) { bodies_.push_back(&b); }
void Physics2D::Unregister(Rigidbody2D& b) { std::erase(bodies_, &b); }
void Physics2D::Register(Collider2D& c) { colliders_.push_back(&c); }

// Whatever order destroys, disables, rebuilds and scene switches come in, no
// pair may outlive its collider: a pair kept past it is read after the free.
void Physics2D::Unregister(Collider2D& c) {
  std::erase(colliders_, &c);
  // From here on the collider's contacts end for good, rebuilt or not.
  rebuildColliders_.erase(&c);
  const auto involves = [&c](const PairKey& key) { return key.a == &c || key.b == &c; };
  std::erase_if(restarting_, involves);
  for (auto it = rebuilding_.begin(); it != rebuilding_.end();) {
    if (!involves(it->first)) { ++it; continue; }
    Emit(it->first, false, it->second);
    it = rebuilding_.erase(it);
  }
  c.Detach();  // its shapes go now, so their contacts are told while it still exists
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (!involves(it->first)) { ++it; continue; }
    if (it->second.begun) Emit(it->first, false, it->second.trigger);
    it = touching_.erase(it);
  }
  if (!stepping_) DeliverEvents();
}
void Physics2D::Register(PhysicsJoint& j) { joints_.push_back(&j); }
void Physics2D::Unregister(PhysicsJoint& j) { std::erase(joints_, &j); }

void Physics2D::BeginRebuild(Collider2D& collider) { rebuildColliders_.insert(&collider); }

// Box2D keeps a contact going when a fixture's sensor flag flips, so the
// change is told here: a pointer that touched a goal while solid must not go
// on counting there as a trigger.
void Physics2D::TriggerChanged(Collider2D& c) {
  const auto involves = [&c](const PairKey& key) { return key.a == &c || key.b == &c; };
  for (auto it = rebuilding_.begin(); it != rebuilding_.end();) {
    if (!involves(it->first) || it->second == IsTriggerPair(it->first)) { ++it; continue; }
    Emit(it->first, false, it->second);
    it = rebuilding_.erase(it);
  }
  for (auto& [key, pair] : touching_) {
    if (!involves(key) || !pair.begun || pair.trigger == IsTriggerPair(key)) continue;
    Emit(key, false, pair.trigger);
    pair.begun = false;
    restarting_.insert(key);
    // Box2D looks at the pair again only while one of its bodies is awake.
    for (Collider2D* side : {key.a, key.b})
      if (side->body()) side->body()->SetAwake(true);
  }
  if (!stepping_) DeliverEvents();
}

void Physics2D::RecordContact(b2Fixture* fa, b2Fixture* fb, bool begin, Vec2 point, float speed) {
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b || a == b) return;
  if (b < a) std::swap(a, b);
  const PairKey key{a, b};
  if (begin) {
    Pair& pair = touching_[key];
    if (pair.fixtures++ > 0) return;
    pair.begun = true;
    // Shapes rebuilt under a resting contact: the contact simply goes on.
    if (auto lost = rebuilding_.find(key); lost != rebuilding_.end()) {
      pair.trigger = lost->second;
      rebuilding_.erase(lost);
      return;
    }
    pair.trigger = IsTriggerPair(key);
    Emit(key, true, pair.trigger, point, speed);
    return;
  }
  const auto it = touching_.find(key);
  if (it == touching_.end() || --it->second.fixtures > 0) return;
  const Pair pair = it->second;
  touching_.erase(it);
  if (!pair.begun) return;  // it ended before it could begin again
  if (rebuildColliders_.contains(a) || rebuildColliders_.contains(b)) {
    rebuilding_[key] = pair.trigger;
    return;
  }
  Emit(key, false, pair.trigger);
}

bool Physics2D::IsTriggerPair(PairKey key) { return key.a->isTrigger() || key.b->isTrigger(); }

void Physics2D::Emit(PairKey key, bool begin, bool trigger, Vec2 point, float speed) {
  events_.push_back({key.a->weak_from_this(), key.b->weak_from_this(), begin, trigger, point, speed});
}

void Physics2D::BeginRestartedPairs() {
  for (const PairKey& key : restarting_) {
    const auto it = touching_.find(key);
    if (it == touching_.end() || it->second.begun) continue;
    it->second.begun = true;
    it->second.trigger = IsTriggerPair(key);
    Emit(key, true, it->second.trigger);
  }
  restarting_.clear();
}

void Physics2D::SyncBodiesFromTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body();
    if (!body) continue;
    const Transform& t = rb->transform();
    if (t.version() == rb->seenVersion) continue;
    const Vec3 p = t.position();
    body->SetTransform({p.x, p.y}, t.rotation());
    body->SetAwake(true);
    rb->seenVersion = t.version();
    rb->OnTeleported();
  }
  for (Collider2D* c : colliders_) {
    if (!c->body()) continue;
    const Transform& t = c->transform();
    // The body moves first: a rebuild places the shapes relative to the
    // body's pose, so rebuilding before the move would shift them twice.
    if (c->ownsBody() && t.version() != c->seenVersion) {
      const Vec3 p = t.position();
      c->body()->SetTransform({p.x, p.y}, t.rotation());
      c->seenVersion = t.version();
    }
    if (!(t.lossyScale() == c->builtScale())) c->Rebuild();
  }
  for (PhysicsJoint* j : joints_) j->EnsureJoint();
}

void Physics2D::WritePosesBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body();
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    const b2Vec2 p = body->GetPosition();
    rb->transform().SetWorldPoseFromPhysics({p.x, p.y}, body->GetAngle(), rb->seenVersion);
  }
}

// Box2D sweeps a dynamic body continuously only against static ones: two
// moving bodies are tested where each step leaves them, so a thin bar
// falling onto another can end deep inside it, where the pile around them
// holds them crossed and never lets the pile sleep. Continuous collision
// costs a time-of-impact search per contact, so a body that asks for it
// gets it only for a step that carries some point of it farther than
// kSweptTravel. Box2D's sweep leaves joints out: a body on a hinge hit by a
// swept one would move as if free for that moment (a seesaw shoved off its
// pivot), so a body near a jointed one is tested the discrete way.
namespace {
bool NearAJointedBody(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    // A trigger is never swept against, so it cannot be shoved.
    if (e->contact->GetFixtureA()->IsSensor() || e->contact->GetFixtureB()->IsSensor()) continue;
    if (e->other->GetType() == b2_dynamicBody && e->other->GetJointList()) return true;
  }
  return false;
}
}  // namespace

bool Physics2D::PrepareAwakeBodies(float dt) {
  bool anyResting = false;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* body = rb->body();
    if (!body || body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
    if (rb->collisionDetection() == CollisionDetection::Continuous) {
      const float travel = (body->GetLinearVelocity().Length() + std::fabs(body->GetAngularVelocity()) * rb->reach()) * dt;
      body->SetBullet(travel > kSweptTravel && !NearAJointedBody(body));
    }
    rb->ApplyRestDrag(dt);
    anyResting = anyResting || rb->resting();
  }
  return anyResting;
}

void Physics2D::Step(float dt) {
  SyncBodiesFromTransforms();
  // A world holding nothing but the joints' bare ground body (menus) has
  // nothing to move or touch, yet Box2D's step would still build islands and
  // sweep for impacts; skipping it leaves the world exactly as stepping would.
  const bool empty = world_->GetBodyCount() == 1 && !ground_->GetFixtureList();
  if (!empty) {
    if (PrepareAwakeBodies(dt)) SleepRestingIslands(*world_, bodies_);
    stepping_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
  }
  // Pairs that did not resume after a rebuild really ended.
  for (const auto& [key, trigger] : rebuilding_) Emit(key, false, trigger);
  rebuilding_.clear();
  rebuildColliders_.clear();
  BeginRestartedPairs();
  WritePosesBack();
}

void Physics2D::DeliverEvents() {
  // A scene being left hears nothing more. The events wait: if the switch
  // fails they are told as usual; if it happens, those of the objects that
  // went are dropped with them.
  if (engine_.scene().leaving()) return;
  auto events = std::move(events_);
  events_.clear();
  for (const Event& e : events) {
    auto ca = std::static_pointer_cast<Collider2D>(e.a.lock());
    auto cb = std::static_pointer_cast<Collider2D>(e.b.lock());
    if (!ca || !cb) continue;
    auto deliver = [&](Collider2D& self, Collider2D& other) {
      std::vector<GameObject*> receivers{&self.gameObject()};
      if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        receivers.push_back(&rb->gameObject());
      Rigidbody2D* otherBody = other.attachedRigidbody();
      const Collision2D info{otherBody ? &otherBody->gameObject() : &other.gameObject(), &other, &self, otherBody,
                             e.point, e.speed};
      for (GameObject* receiver : receivers) {
        if (!receiver->activeInHierarchy()) continue;
        for (auto& c : std::vector<std::shared_ptr<Component>>(receiver->components())) {
          if (!c->awoken()) continue;
          engine_.Guard(*c, [&] {
            if (e.trigger) e.begin ? c->OnTriggerEnter2D(other) : c->OnTriggerExit2D(other);
            else e.begin ? c->OnCollisionEnter2D(info) : c->OnCollisionExit2D(info);
          });
        }
      }
    };
    deliver(*ca, *cb);
    // The first delivery may have destroyed things; both stay alive until the
    // frame's destroy point, so the second side is still safe to call.
    deliver(*cb, *ca);
  }
}

}  // namespace ideora
