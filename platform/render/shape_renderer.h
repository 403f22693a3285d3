#pragma once
// Draws the colliders of its object as flat shapes: the level's balls, cups,
// boxes and walls need no sprite to be seen.
#include "platform/scene/component.h"

namespace ideora {

class ShapeRenderer final : public ComponentOf<ShapeRenderer> {
 public:
  static constexpr const char* kTypeName = "ShapeRenderer";

  void Fields(FieldVisitor& v) override;

  Color color{0.9f, 0.9f, 0.9f, 1};
  Color outlineColor{0, 0, 0, 0};  // transparent: no outline
  float outlineWidth = 0.04f;      // world units
  std::int32_t sortingOrder = 0;
};

}  // namespace ideora
