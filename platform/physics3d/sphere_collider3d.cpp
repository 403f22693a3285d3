/*
 * Holds a sphere's radius and active flag, and has the Rigidbody3D on the same object rebuild its
 * shape on enabling, disabling or SetRadius.
 */
#include "platform/physics3d/sphere_collider3d.h"

#include "platform/physics3d/rigidbody3d.h"
#include "platform/scene/game_object.h"

namespace ideora {

void SphereCollider3D::Fields(FieldVisitor& v) { v.Field("radius", radius_); }

void SphereCollider3D::OnEnable() {
  // Set before TellBody, because the rebuild reads active().
  active_ = true;
  TellBody();
}

void SphereCollider3D::OnDisable() {
  active_ = false;
  TellBody();
}

void SphereCollider3D::SetRadius(float radius) {
  radius_ = radius;
  TellBody();
}

void SphereCollider3D::TellBody() {
  if (auto* rb = gameObject().GetComponent<Rigidbody3D>()) rb->RebuildShape();
}

}  // namespace ideora
