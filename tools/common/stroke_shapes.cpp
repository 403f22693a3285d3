/*
 * Builds strokes as lists of world points and hands them to a script as drags. Lines and arcs
 * share one step count, so neighbouring points lie at most kEasyStep apart along the path, and a
 * ring is an arc over a full turn.
 */
#include "tools/common/stroke_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ideora {
namespace {

// Rounding up shortens the step rather than stretching it: length 0.3 gives 3 steps of 0.1. The
// minimum of 1 keeps the callers' division by n valid when the length is zero.
int StepsOver(float length) { return std::max(1, static_cast<int>(std::ceil(length / kEasyStep))); }

}  // namespace

std::vector<Vec2> Line(Vec2 a, Vec2 b) {
  const int n = StepsOver(Length(b - a));
  std::vector<Vec2> points;
  for (int i = 0; i <= n; ++i) points.push_back(a + (b - a) * (static_cast<float>(i) / n));
  return points;
}

std::vector<Vec2> Arc(Vec2 centre, float radius, float from, float to) {
  const int n = StepsOver(std::fabs(to - from) * radius);
  std::vector<Vec2> points;
  for (int i = 0; i <= n; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / n;
    points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return points;
}

std::vector<Vec2> Ring(Vec2 centre, float radius) { return Arc(centre, radius, 0, 2 * std::numbers::pi_v<float>); }

std::vector<Vec2> Blob(Vec2 centre, float radius) {
  // Turns a finger's width apart (about 0.15 units), at an even speed along the spiral.
  const float gap = 0.15f;
  const float turns = std::max(1.0f, radius / gap);
  std::vector<Vec2> points{centre};
  float angle = 0;
  for (;;) {
    // The radius grows in proportion to the angle and reaches `radius` after `turns` turns; radius
    // 0.6 takes 4.
    const float r = radius * angle / (2 * std::numbers::pi_v<float> * turns);
    if (r > radius) break;
    // Below kEasyStep the angle advances by one radian, which avoids dividing by zero at the
    // centre.
    angle += kEasyStep / std::max(r, kEasyStep);
    points.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  return points;
}

int AddEasyStroke(ScriptedInputSource& script, const std::vector<Vec2>& points, int startFrame) {
  return script.AddDrag(startFrame, points, kEasyFramesPerPoint, PositionSpace::World);
}

float PathLength(const std::vector<Vec2>& points) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += Length(points[i] - points[i - 1]);
  return length;
}

}  // namespace ideora
