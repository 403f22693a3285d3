/*
 * Turns each polyline into its own LineRenderer on the object, with the same colour and width at
 * both ends, so each is an even line.
 */
#include "platform/render/mark_lines.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/game_object.h"

namespace ideora {

void AddMarkLines(GameObject& object, const std::vector<Polyline>& lines, const MarkLook& look) {
  for (const Polyline& points : lines) {
    auto* line = object.AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->material = ResourceRef{"Flat"};
    line->startColor = line->endColor = look.color;
    line->startWidth = line->endWidth = look.width;
    line->sortingOrder = look.sortingOrder;
    // The count must come first: SetPosition ignores an index beyond it.
    line->SetPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) line->SetPosition(static_cast<int>(i), Vec3(points[i]));
  }
}

}  // namespace ideora
