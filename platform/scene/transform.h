#pragma once
// Position, rotation and scale of a GameObject relative to its parent. A 2D
// engine: rotation is about z only, in radians, counter-clockwise.
#include <vector>

#include "platform/core/math.h"

namespace ideora {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(float radians) { localRotation_ = radians; Touch(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; Touch(); }

  // World space.
  Vec3 position() const;
  float rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(float worldRadians);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the local values, as a scene file's hierarchy does.
  void SetParent(Transform* parent);
  const std::vector<Transform*>& children() const { return children_; }
  GameObject& gameObject() const { return owner_; }

  // Changes whenever this transform or one of its ancestors is set from code,
  // reparenting included, to a value it never had; physics compares it to
  // know when to teleport a body.
  unsigned long long version() const;

 private:
  friend class Physics2D;
  friend class Scene;
  // A stamp from one count of every change, so the newest stamp up the chain
  // tells a change apart from any pose seen before.
  void Touch() { ownVersion_ = ++changes_; }
  static inline unsigned long long changes_ = 0;
  // Physics writes simulated poses back without counting them as user moves.
  void SetWorldPoseFromPhysics(Vec2 position, float rotation, unsigned long long& seenVersion);

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  unsigned long long ownVersion_ = 0;
};

}  // namespace ideora
