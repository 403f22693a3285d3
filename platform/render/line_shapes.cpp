/*
 * Works out marks as plain point lists. Both arrows return the shaft first and then a separate
 * polyline for each head, which runs barb, tip, barb; an arc's head takes its direction from the
 * tangent where the sweep ends.
 */
#include "platform/render/line_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ideora {
namespace {

constexpr float kBarbAngle = std::numbers::pi_v<float> / 6;
constexpr float kMaxArcStep = std::numbers::pi_v<float> / 18;

// The two barbs of a head at `tip` pointing along the unit vector `along`.
Polyline Head(Vec2 tip, Vec2 along, float head) {
  const Vec2 back = along * -head;
  return {tip + Rotate(back, kBarbAngle), tip, tip + Rotate(back, -kBarbAngle)};
}

}  // namespace

std::vector<Polyline> StraightArrow(Vec2 from, Vec2 to, float head, bool bothEnds) {
  const float length = Distance(from, to);
  // Negated so that a NaN length is turned away as well as zero, before the division.
  if (!(length > 0)) return {};
  const Vec2 along = (to - from) / length;
  std::vector<Polyline> shape{{from, to}, Head(to, along, head)};
  if (bothEnds) shape.push_back(Head(from, along * -1.0f, head));
  return shape;
}

std::vector<Polyline> ArcArrow(Vec2 centre, float radius, float startAngle, float sweep, float head) {
  if (!(radius > 0) || !(std::fabs(sweep) > 0)) return {};
  // A sweep of 1 radian is 5.73 steps of 10 degrees, so it gets 6 steps and 7 points.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kMaxArcStep)));
  Polyline arc;
  for (int i = 0; i <= steps; ++i) {
    const float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
    arc.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  // The head points along the arc's tangent at its end, in the sense it turns.
  const float end = startAngle + sweep;
  const float sense = sweep > 0 ? 1.0f : -1.0f;
  const Vec2 tangent = Vec2{-std::sin(end), std::cos(end)} * sense;
  // Copied out now because the arc is moved from in the return.
  const Vec2 tip = arc.back();
  return {std::move(arc), Head(tip, tangent, head)};
}

Polyline Ring(Vec2 centre, float radius, int segments) {
  segments = std::max(3, segments);
  Polyline ring;
  for (int i = 0; i <= segments; ++i) {
    // The modulo brings the last point back to angle 0, so it equals the first exactly; the sine
    // of a rounded full turn would not.
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i % segments) / static_cast<float>(segments);
    ring.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return ring;
}

}  // namespace ideora
