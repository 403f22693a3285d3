#pragma once
// The 3D physics world over Bullet, beside the 2D one. Nothing here collides
// with Box2D's bodies: the two worlds only share the fixed step. Components
// (Rigidbody3D, SphereCollider3D, BallSocketJoint3D) register here; the
// engine calls Step once per fixed step, right after the 2D step.
#include <memory>
#include <vector>

#include "platform/core/math.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace ideora {

class Rigidbody3D;
class BallSocketJoint3D;

class Physics3D {
 public:
  explicit Physics3D(Vec3 gravity);
  ~Physics3D();
  Physics3D(const Physics3D&) = delete;
  Physics3D& operator=(const Physics3D&) = delete;

  // Moves bodies whose transforms were set from code, joins what waits to be
  // joined, steps the world (seconds of game time) and writes poses back.
  // With no body in the world there is nothing to step: it returns at once.
  void Step(float dt);

  btDiscreteDynamicsWorld& world() { return *world_; }

  // Component bookkeeping.
  void Register(Rigidbody3D& body);
  void Unregister(Rigidbody3D& body);
  void Register(BallSocketJoint3D& joint);
  void Unregister(BallSocketJoint3D& joint);
  // `body` is about to leave the world: every joint holding it lets go first
  // (Bullet would keep a dangling pointer otherwise).
  void ReleaseJointsOn(btRigidBody* body);

 private:
  void SyncBodiesFromTransforms();
  void WritePosesBack();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Rigidbody3D*> bodies_;
  std::vector<BallSocketJoint3D*> joints_;
};

}  // namespace ideora
