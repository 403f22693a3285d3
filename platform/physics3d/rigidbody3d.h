#pragma once
// A 3D rigid body in the Bullet world. Its shape is the SphereCollider3D on
// the same object, else its BoxCollider3D (a point-like body without either). The object's transform is
// 2D, so only the position and the turn about z are written back; the body
// keeps its full orientation, which rotation() gives.
#include "platform/physics3d/physics3d.h"
#include "platform/scene/component.h"

class btCollisionShape;
class btSphereShape;
class btBoxShape;

namespace ideora {

// A unit quaternion: rotation by angle θ about unit axis n is
// (n·sin(θ/2), cos(θ/2)).
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
};

class Rigidbody3D final : public ComponentOf<Rigidbody3D> {
 public:
  static constexpr const char* kTypeName = "Rigidbody3D";

  Rigidbody3D();
  ~Rigidbody3D() override;

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag, per second: velocity falls by e^(-drag·t) with no other force.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  bool isKinematic() const { return kinematic_; }
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(Vec3 w);
  Vec3 position() const;  // world
  Quat rotation() const;  // world
  // Turns the body at once (velocities stay), as a teleport would.
  void SetRotation(Quat q);

  // Physics internals.
  btRigidBody* body() const { return body_; }
  // The collider on this object appeared, changed or left.
  void RebuildShape();
  void TeleportToTransform();
  void WritePoseToTransform();
  unsigned long long seenVersion = 0;

 private:
  void CreateBody();
  void DestroyBody();
  void ApplyMassAndShape();
  void ApplyDamping();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Physics3D* physics_ = nullptr;  // set with the body
  btRigidBody* body_ = nullptr;
  btCollisionShape* shape_ = nullptr;  // the collider's sphere or box, or an empty shape
  std::unique_ptr<btCollisionShape> emptyShape_;
  std::unique_ptr<btSphereShape> sphere_;
  std::unique_ptr<btBoxShape> box_;
  bool inWorld_ = false;
};

}  // namespace ideora
