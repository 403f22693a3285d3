#pragma once
// Puts marks made of polylines (line_shapes.h) on an object: one flat
// world-space LineRenderer per polyline, all of one colour and width.
#include <cstdint>
#include <vector>

#include "platform/render/line_shapes.h"

namespace ideora {

class GameObject;

struct MarkLook {
  Color color = Color::White();
  float width = 0.05f;  // world units
  std::int32_t sortingOrder = 0;
};

void AddMarkLines(GameObject& object, const std::vector<Polyline>& lines, const MarkLook& look);

}  // namespace ideora
