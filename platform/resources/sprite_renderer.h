#pragma once
// A sprite on a scene object, drawn in the world: centred on the object,
// turned and scaled with it. The scene renderer draws it among shapes and
// lines by sorting order.
#include "platform/scene/component.h"

namespace ideora {

class Painter;
struct OrthoCamera;

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
 public:
  static constexpr const char* kTypeName = "SpriteRenderer";

  void Fields(FieldVisitor& v) override;

  // Through `camera` onto `painter`, with the sprite from the engine's store;
  // a missing sprite draws nothing.
  void Draw(Painter& painter, const OrthoCamera& camera) const;

  ResourceRef sprite;
  Color color = Color::White();  // multiplies the sprite's colours
  Vec2 size{1, 1};               // world units, before the object's scale
  std::int32_t sortingOrder = 0;
};

}  // namespace ideora
