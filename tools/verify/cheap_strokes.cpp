/*
 * Builds named input scripts from fixed full-screen lines, plus a ring sized in world units when a
 * target exists; Drawn turns each shape's points into a replayable stroke.
 */
#include "tools/verify/cheap_strokes.h"

#include <cstdio>

#include "tools/common/stroke_shapes.h"

namespace ideora {
namespace {

// The portrait screen spans about x -4.5…4.5 and y -8…8 in world units.
constexpr float kHalfWidth = 4.2f;

CheapStroke Drawn(std::string name, const std::vector<Vec2>& points) {
  CheapStroke stroke{std::move(name), {}};
  AddEasyStroke(stroke.script, points);
  return stroke;
}

}  // namespace

std::vector<CheapStroke> CheapStrokes(const std::vector<Vec2>& targets) {
  std::vector<CheapStroke> strokes;
  char name[48];
  for (float y : {-4.0f, -1.0f, 2.0f, 5.0f}) {
    // The label keeps no decimals, so heights closer than one unit could share a name.
    std::snprintf(name, sizeof name, "horizontal at y %.0f", y);
    strokes.push_back(Drawn(name, Line({-kHalfWidth, y}, {kHalfWidth, y})));
  }
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
    std::snprintf(name, sizeof name, "vertical at x %.0f", x);
    strokes.push_back(Drawn(name, Line({x, 6.5f}, {x, -5.5f})));
  }
  // A level without targets yields just the eight lines, since front() needs a non-empty list.
  if (!targets.empty()) strokes.push_back(Drawn("ring around the goal object", Ring(targets.front(), 0.9f)));
  return strokes;
}

}  // namespace ideora
