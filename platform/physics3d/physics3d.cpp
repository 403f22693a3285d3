#include "platform/physics3d/physics3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics3d/ball_socket_joint3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "platform/scene/game_object.h"

namespace ideora {

Physics3D::Physics3D(Vec3 gravity)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  world_->setGravity({gravity.x, gravity.y, gravity.z});
}

// Components normally leave before the world does; whatever is left is only
// detached here, never freed twice.
Physics3D::~Physics3D() {
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void Physics3D::Register(Rigidbody3D& body) { bodies_.push_back(&body); }
void Physics3D::Unregister(Rigidbody3D& body) { std::erase(bodies_, &body); }
void Physics3D::Register(BallSocketJoint3D& joint) { joints_.push_back(&joint); }
void Physics3D::Unregister(BallSocketJoint3D& joint) { std::erase(joints_, &joint); }

void Physics3D::ReleaseJointsOn(btRigidBody* body) {
  for (BallSocketJoint3D* j : joints_)
    if (j->Holds(body)) j->DropConstraint();
}

void Physics3D::SyncBodiesFromTransforms() {
  for (Rigidbody3D* rb : bodies_)
    if (rb->body() && rb->transform().version() != rb->seenVersion) rb->TeleportToTransform();
}

void Physics3D::WritePosesBack() {
  for (Rigidbody3D* rb : bodies_) rb->WritePoseToTransform();
  // Writing a parent moves its children's transforms too; only now are all
  // of them where physics put them.
  for (Rigidbody3D* rb : bodies_) rb->seenVersion = rb->transform().version();
}

void Physics3D::Step(float dt) {
  // Most scenes hold no 3D body at all; Bullet's step of an empty world
  // still walks its broadphase, islands and solver, which a menu would pay
  // for every frame. Stepping nothing changes nothing in Bullet, so a body
  // added later moves exactly as in a world that had stepped all along; and
  // bodies switched off are synced when they are back, joints made then.
  if (world_->getNumCollisionObjects() == 0) return;
  SyncBodiesFromTransforms();
  // Joints are made at the step, from the poses the bodies have by then, so
  // code may move and connect them in any order within a frame.
  for (BallSocketJoint3D* j : joints_) j->EnsureConstraint();
  // No substeps: the engine's fixed step is the step.
  world_->stepSimulation(dt, 0, dt);
  WritePosesBack();
}

}  // namespace ideora
