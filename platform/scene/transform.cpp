/*
 * Turns a local pose into a world pose and back by recursing up the parent chain; nothing is
 * cached, so a world read walks to the root. The world setters convert through the parent and
 * store only local values. Changes are stamped through Touch(), except the physics write-back,
 * which leaves the stamps alone.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace ideora {

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Scales, then rotates, then translates: with scale 2, a quarter turn and position (3, 0), local
// (1, 0) becomes (2, 0), (0, 2) and then (3, 2) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 turned = Rotate(scaled, localRotation_);
  const Vec3 inParent{turned.x + localPosition_.x, turned.y + localPosition_.y,
                      local.z * localScale_.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The steps of TransformPoint undone in reverse order, so the ancestors go first.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec2 offset = Rotate(Vec2{inParent.x - localPosition_.x, inParent.y - localPosition_.y},
                             -localRotation_);
  // A zero scale has no inverse; that axis gives 0 rather than infinity or NaN.
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(offset.x, localScale_.x), safeDiv(offset.y, localScale_.y),
          safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(float worldRadians) {
  localRotation_ = parent_ ? worldRadians - parent_->rotation() : worldRadians;
  Touch();
}

void Transform::SetParent(Transform* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Touch();
  gameObject().scene().Changed();
}

unsigned long long Transform::version() const {
  return parent_ ? std::max(ownVersion_, parent_->version()) : ownVersion_;
}

void Transform::SetWorldPoseFromPhysics(Vec2 position, float rotation, unsigned long long& seenVersion) {
  const Vec3 world{position.x, position.y, this->position().z};
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  localRotation_ = parent_ ? rotation - parent_->rotation() : rotation;
  // Without a Touch(), recording the current version keeps physics from taking its own write for a
  // move from code.
  seenVersion = version();
}

}  // namespace ideora
