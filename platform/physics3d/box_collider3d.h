#pragma once
// A box centred on its object's origin, the shape of the object's Rigidbody3D
// when it has no sphere: floors and walls of the 3D world.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace ideora {

class BoxCollider3D final : public ComponentOf<BoxCollider3D> {
 public:
  static constexpr const char* kTypeName = "BoxCollider3D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Full edge lengths in world units before the object's scale applies.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);
  // False while disabled: the body then has no shape.
  bool active() const { return active_; }

 private:
  void TellBody();

  Vec3 size_{1, 1, 1};
  bool active_ = false;
};

}  // namespace ideora
