/*
 * Holds a box's size and whether it is switched on, and after either is set has the Rigidbody3D on
 * the same object, if any, rebuild its shape.
 */
#include "platform/physics3d/box_collider3d.h"

#include "platform/physics3d/rigidbody3d.h"
#include "platform/scene/game_object.h"

namespace ideora {

void BoxCollider3D::Fields(FieldVisitor& v) { v.Field("size", size_); }

void BoxCollider3D::OnEnable() {
  active_ = true;
  TellBody();
}

void BoxCollider3D::OnDisable() {
  active_ = false;
  TellBody();
}

void BoxCollider3D::SetSize(Vec3 size) {
  size_ = size;
  TellBody();
}

void BoxCollider3D::TellBody() {
  if (auto* rb = gameObject().GetComponent<Rigidbody3D>()) rb->RebuildShape();
}

}  // namespace ideora
