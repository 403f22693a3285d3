/*
 * Builds scripted drags that ignore a level's layout, apart from its first target. Line and Ring
 * sample a path into world points, and Drawn wraps them in a named input script.
 */
#include "tools/verify/cheap_strokes.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace ideora {
namespace {

// The portrait screen spans about x -4.5…4.5 and y -8…8 in world units.
constexpr float kHalfWidth = 4.2f;
constexpr float kStep = 0.12f;  // a finger's sample spacing at an easy speed
constexpr int kStartFrame = 30;
constexpr int kFramesPerPoint = 2;

// Rounding up keeps gaps within about kStep; the minimum of one step avoids dividing by zero when
// a equals b.
std::vector<Vec2> Line(Vec2 a, Vec2 b) {
  const int n = std::max(1, static_cast<int>(std::ceil(Length(b - a) / kStep)));
  std::vector<Vec2> points;
  for (int i = 0; i <= n; ++i) points.push_back(a + (b - a) * (static_cast<float>(i) / n));
  return points;
}

// The last point repeats the first to close the loop: radius 0.9 gives 5.65 / 0.12, rounded up to
// 48 steps, so 49 points.
std::vector<Vec2> Ring(Vec2 centre, float radius) {
  std::vector<Vec2> points;
  const int n = static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * radius / kStep));
  for (int i = 0; i <= n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / n;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return points;
}

CheapStroke Drawn(std::string name, const std::vector<Vec2>& points) {
  CheapStroke stroke{std::move(name), {}};
  stroke.script.AddDrag(kStartFrame, points, kFramesPerPoint, PositionSpace::World);
  return stroke;
}

}  // namespace

std::vector<CheapStroke> CheapStrokes(const std::vector<Vec2>& targets) {
  std::vector<CheapStroke> strokes;
  // One buffer serves every line's name, since Drawn copies it into a string.
  char name[48];
  for (float y : {-4.0f, -1.0f, 2.0f, 5.0f}) {
    std::snprintf(name, sizeof name, "horizontal at y %.0f", y);
    strokes.push_back(Drawn(name, Line({-kHalfWidth, y}, {kHalfWidth, y})));
  }
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
    std::snprintf(name, sizeof name, "vertical at x %.0f", x);
    strokes.push_back(Drawn(name, Line({x, 6.5f}, {x, -5.5f})));
  }
  // Without a target only the eight lines are returned.
  if (!targets.empty()) strokes.push_back(Drawn("ring around the goal object", Ring(targets.front(), 0.9f)));
  return strokes;
}

}  // namespace ideora
