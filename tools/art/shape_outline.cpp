#include "tools/art/shape_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh.h"

namespace ideora::art {
namespace {

// Points on a circle of `radius` from `from` to `to` degrees, both ends included.
void AppendArc(std::vector<Vec2>& out, Vec2 centre, float radius, float from, float to,
               float pixelScale) {
  const float sweep = to - from;
  const int full = CircleSegments(radius * pixelScale);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 360.0f * full)));
  for (int i = 0; i <= steps; ++i)
    out.push_back(PointOnClock(centre, radius, from + sweep * static_cast<float>(i) / steps));
}

}  // namespace

Vec2 PointOnClock(Vec2 centre, float radius, float degrees) {
  const float a = degrees * kDegToRad;
  // y grows downwards, so "up" is -y and clockwise turns towards +x first.
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

std::vector<Vec2> RoundedRectOutline(const RoundedRect& rect, float pixelScale) {
  const float r = std::clamp(rect.cornerRadius, 0.0f, std::min(rect.size.x, rect.size.y) / 2);
  const float left = rect.topLeft.x, top = rect.topLeft.y;
  const float right = left + rect.size.x, bottom = top + rect.size.y;
  if (r <= 0) return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  std::vector<Vec2> out;
  // Clockwise from the top-left corner's upper end; where two corners meet
  // (a pill's flat side of length 0) the repeated point is harmless.
  AppendArc(out, {right - r, top + r}, r, 0, 90, pixelScale);
  AppendArc(out, {right - r, bottom - r}, r, 90, 180, pixelScale);
  AppendArc(out, {left + r, bottom - r}, r, 180, 270, pixelScale);
  AppendArc(out, {left + r, top + r}, r, 270, 360, pixelScale);
  return out;
}

std::vector<Vec2> StarOutline(const Star& star) {
  std::vector<Vec2> out;
  const float step = 360.0f / static_cast<float>(star.tips);
  for (int i = 0; i < star.tips; ++i) {
    const float tip = star.rotation + step * static_cast<float>(i);
    out.push_back(PointOnClock(star.centre, star.outerRadius, tip));
    out.push_back(PointOnClock(star.centre, star.innerRadius, tip + step / 2));
  }
  return out;
}

std::vector<Vec2> ArcCentreLine(const Arc& arc, float pixelScale) {
  std::vector<Vec2> out;
  AppendArc(out, arc.centre, arc.radius, arc.from, arc.to, pixelScale);
  return out;
}

}  // namespace ideora::art
