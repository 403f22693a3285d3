#pragma once
// Drives its object's 2D rigid body left while A is held, else right while D
// is held, at `Speed` world units per second; vertical motion stays physics'.
#include "platform/scene/component.h"

namespace ideora {

class PlayerMovement final : public ComponentOf<PlayerMovement> {
 public:
  static constexpr const char* kTypeName = "PlayerMovement";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  float Speed = 0;  // world units per second; 5 from the first frame on, whatever was authored
  float direction() const { return movex; }

 private:
  float movex = 0;  // -1, 0 or 1
};

}  // namespace ideora
