#pragma once
// Pulls its body's anchor toward a world target, like a spring on a finger.
#include "platform/physics2d/physics2d.h"
#include "platform/scene/component.h"

class b2MouseJoint;

namespace ideora {

class TargetJoint2D final : public ComponentOf<TargetJoint2D>, public PhysicsJoint {
 public:
  static constexpr const char* kTypeName = "TargetJoint2D";

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vec2 target() const { return target_; }
  void SetTarget(Vec2 world);
  Vec2 anchor() const { return anchor_; }

  // Physics internals: created once the body exists.
  void EnsureJoint() override;
  void DestroyJoint();

 private:
  Vec2 anchor_{};           // body-local
  Vec2 target_{};           // world units
  bool autoConfigureTarget_ = true;
  float maxForce_ = 1000;   // newtons
  float frequency_ = 5;     // hertz
  float dampingRatio_ = 1;
  b2MouseJoint* joint_ = nullptr;
};

}  // namespace ideora
