#pragma once
// A sphere around its object's origin, the shape of the object's Rigidbody3D.
#include "platform/scene/component.h"

namespace ideora {

class SphereCollider3D final : public ComponentOf<SphereCollider3D> {
 public:
  static constexpr const char* kTypeName = "SphereCollider3D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // World units before the object's scale (the largest of its axes) applies.
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // False while disabled: the body then has no shape.
  bool active() const { return active_; }

 private:
  void TellBody();

  float radius_ = 0.5f;
  bool active_ = false;
};

}  // namespace ideora
