#pragma once
// A rigid body. Mass is a stored property (as authored, not derived from the
// shapes' area); the shapes only decide the centre of mass (unless set) and
// how the mass spreads for rotation.
#include "platform/physics2d/physics2d.h"
#include "platform/scene/component.h"

namespace ideora {

enum class BodyType : std::int32_t { Dynamic, Kinematic, Static };

// Discrete: tested where each step leaves the body (Box2D still sweeps it
// against static shapes). Continuous: also swept against other moving
// bodies, in the steps that carry it fast (see Physics2D::kSweptTravel),
// so a thin body cannot pass into another.
enum class CollisionDetection : std::int32_t { Discrete, Continuous };

// Bit flags of Rigidbody2D::constraints.
enum RigidbodyConstraints : std::int32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezeAll = 7,
};

class Rigidbody2D final : public ComponentOf<Rigidbody2D> {
 public:
  static constexpr const char* kTypeName = "Rigidbody2D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BodyType bodyType() const { return bodyType_; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return bodyType_ == BodyType::Kinematic; }
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

  CollisionDetection collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode) { collisionDetection_ = mode; }

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Body-local centre of mass; setting it overrides the shapes' centroid.
  Vec2 centerOfMass() const;
  void SetCenterOfMass(Vec2 local);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  std::int32_t constraints() const { return constraints_; }
  void SetConstraints(std::int32_t flags);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // radians per second
  void SetAngularVelocity(float w);
  Vec2 position() const;  // world, of the body's origin
  bool IsAwake() const;

  // Box2D knows no rolling resistance: a curved body rocking on a pile, or
  // a round one creeping over flat ground, goes on for ever, and the whole
  // pile it touches never sleeps. A body with a rest drag that has crept
  // (under kRestSpeed and kRestSpin) for kRestTime gets that drag, linear
  // and angular, until it moves faster again, so it comes to rest; a body
  // in play, falling or rolling at any speed a player sees, is untouched.
  // 0 (the default) leaves the body to Box2D alone.
  static constexpr float kRestSpeed = 0.2f;  // units a second, of the centre of mass
  static constexpr float kRestSpin = 0.5f;   // radians a second
  static constexpr float kRestTime = 0.5f;   // seconds
  float restDrag() const { return restDrag_; }
  void SetRestDrag(float drag) { restDrag_ = drag; }

  // Physics internals.
  b2Body* body() const { return body_; }
  void ApplyMass();
  void OnTeleported();
  // How far any point of the body's shapes lies from its centre of mass,
  // as of the last ApplyMass: with the speeds, how far a step carries it.
  float reach() const { return reach_; }
  // Before a step of `dt` seconds: the rest drag on or off.
  void ApplyRestDrag(float dt);
  // Whether the rest drag is on (the body has crept for kRestTime).
  bool resting() const { return restDrag_ > 0 && creptFor_ >= kRestTime; }
  unsigned long long seenVersion = 0;

 private:
  void CreateBody();
  void DestroyBody();
  void RebuildConstraintJoints();

  BodyType bodyType_ = BodyType::Dynamic;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  float restDrag_ = 0;
  float creptFor_ = 0;  // seconds the body has stayed under the rest speeds
  std::int32_t constraints_ = kFreezeNone;
  Vec2 initialVelocity_{};
  bool customCenter_ = false;
  Vec2 center_{};
  float reach_ = 0;
  b2Body* body_ = nullptr;
  std::vector<b2Joint*> constraintJoints_;
};

}  // namespace ideora
