#pragma once
// The 2D physics world over Box2D 2.4. Components (Rigidbody2D, colliders,
// joints) register here; the engine calls Step once per fixed step and
// then DeliverEvents, so contact callbacks run when the world is unlocked and
// may create or destroy bodies freely.
#include <map>
#include <string>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics2d/physics_joint.h"
#include "platform/scene/fields.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;

namespace ideora {

class Engine;
class GameObject;
class Collider2D;
class Rigidbody2D;

// Surface response of a collider; named materials live in the project file.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// What a contact callback is told about the other side.
struct Collision2D {
  GameObject* gameObject = nullptr;  // the other body's object: its rigid body's, else its collider's
  Collider2D* collider = nullptr;    // the other collider
  Collider2D* otherCollider = nullptr;  // this side's collider
  Rigidbody2D* rigidbody = nullptr;  // the other rigid body, if any
  // Where the contact began (world units) and how fast the bodies closed
  // along its normal just before they met (world units per second), the
  // measure of how hard they hit. Both are 0 for an exit.
  Vec2 point{};
  float impactSpeed = 0;
};

class Physics2D {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  // A body whose step carries some point of it farther than this is swept
  // continuously against other moving bodies too: a quarter of the
  // thinnest bars the bodies are made of (0.2 wide) cannot hide a pass.
  static constexpr float kSweptTravel = 0.05f;

  Physics2D(Engine& engine, Vec2 gravity);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  // Layers `a` and `b` (also a layer and itself) stop colliding, or collide again.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // The first collider on a layer in `mask` that contains `point` (triggers too).
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask) const;

  // Moves bodies whose transforms were set from code, steps the world
  // (seconds of game time), writes poses back and records contact changes.
  void Step(float dt);
  // Calls OnCollision*/OnTrigger* for what the last step recorded.
  void DeliverEvents();

  b2World& world() { return *world_; }
  b2Body* groundBody() const { return ground_; }
  const PhysicsMaterial2D* FindMaterial(const std::string& name) const;
  void DefineMaterial(std::string name, PhysicsMaterial2D material);

  // Component bookkeeping.
  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  // Takes the collider's shapes out of the world and forgets every pair that
  // names it; its contacts still open (also those paused by a rebuild) end now.
  void Unregister(Collider2D& collider);
  void Register(PhysicsJoint& joint);
  void Unregister(PhysicsJoint& joint);
  // After a change of the layer matrix or of an object's layer.
  void RefilterAll();
  bool LayersCollide(int a, int b) const;

  // A collider about to drop its shapes for new ones: contacts that resume
  // with the new shapes in the next step are not reported as exit + enter.
  void BeginRebuild(Collider2D& collider);
  // A collider just became a trigger or solid again: each open pair of it
  // whose kind that changes ends now as what it began as, and begins afresh
  // as the other kind after the next step if the shapes still touch.
  void TriggerChanged(Collider2D& collider);
  void RecordContact(b2Fixture* a, b2Fixture* b, bool begin, Vec2 point = {}, float speed = 0);
  bool stepping() const { return stepping_; }

 private:
  struct Listener;
  struct Filter;
  struct PairKey {
    Collider2D* a;
    Collider2D* b;
    auto operator<=>(const PairKey&) const = default;
  };
  // A collider pair's touching fixture pairs, and the kind its contact began
  // as: it ends as that kind, whatever the colliders became meanwhile.
  struct Pair {
    int fixtures = 0;
    bool trigger = false;
    bool begun = false;  // false while it waits to begin afresh as the other kind
  };
  struct Event {
    std::weak_ptr<Component> a, b;
    bool begin;
    bool trigger;
    Vec2 point;  // where a begin happened, world units
    float speed;  // a begin's closing speed, world units per second
  };
  static bool IsTriggerPair(PairKey key);
  void Emit(PairKey key, bool begin, bool trigger, Vec2 point = {}, float speed = 0);
  // Pairs whose kind changed and that Box2D still finds touching after a step begin again.
  void BeginRestartedPairs();
  void SyncBodiesFromTransforms();
  // Before a step of `dt`, what awake dynamic bodies need: continuous
  // collision on or off for the step, the rest drag on or off. A sleeping
  // body needs neither, and a settled pile is nearly all sleeping bodies,
  // so one pass looks at each body once. Returns whether any body is
  // resting under its drag (only then can an island be put to sleep).
  bool PrepareAwakeBodies(float dt);
  void WritePosesBack();

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  b2Body* ground_ = nullptr;
  std::uint32_t ignore_[32] = {};  // bit j of ignore_[i]: layers i and j do not collide
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<PhysicsJoint*> joints_;
  std::map<PairKey, Pair> touching_;
  std::map<PairKey, bool> rebuilding_;  // pairs lost to a shape rebuild, pending the next step, with their kind
  std::set<PairKey> restarting_;        // pairs that changed kind, pending the next step
  std::set<Collider2D*> rebuildColliders_;
  std::vector<Event> events_;
  std::map<std::string, PhysicsMaterial2D, std::less<>> materials_;
  bool stepping_ = false;
};

}  // namespace ideora
