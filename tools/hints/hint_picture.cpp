/*
 * Turns a scripted solution into strokes in world units, then paints them onto a picture. A
 * stroke's index in the list decides the number painted on it, so the order of the finger-downs
 * must survive from one step to the other. Painting takes two passes, lines with arrow heads first
 * and numbered discs after.
 */
#include "tools/hints/hint_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/render/painter.h"
#include "platform/ui/plain_label.h"
#include "platform/ui/text_textures.h"

namespace ideora {
namespace {

const Color kHint{1.0f, 0.72f, 0.18f, 1};     // warm yellow, apart from every body colour
const Color kOutline{0.12f, 0.1f, 0.08f, 0.9f};
const Color kNumber{0.12f, 0.1f, 0.08f, 1};

Vec2 ToScreen(const OrthoCamera& camera, Vec2 world) { return camera.WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy(); }

}  // namespace

std::vector<std::vector<Vec2>> SolutionStrokes(const ScriptedInputSource& solution, const OrthoCamera& camera) {
  std::vector<std::vector<Vec2>> strokes;
  // Indices rather than references, because a push_back on `strokes` may move its elements while
  // another finger is still drawing.
  std::map<int, std::size_t> open;  // finger -> its stroke
  for (const ScriptedEvent& e : solution.events()) {
    const bool finger = e.kind == ScriptedEventKind::FingerDown || e.kind == ScriptedEventKind::FingerMove ||
                        e.kind == ScriptedEventKind::FingerUp;
    if (!finger) {
      // A cancelled stroke keeps the points it has; later moves of that finger are dropped until
      // it goes down again.
      if (e.kind == ScriptedEventKind::FingerCancel) open.erase(e.finger);
      continue;
    }
    const Vec2 world = e.space == PositionSpace::World ? e.position : camera.ScreenToWorldPoint(Vec3(e.position.x, e.position.y, 0)).xy();
    if (e.kind == ScriptedEventKind::FingerDown) {
      open[e.finger] = strokes.size();
      strokes.push_back({world});
      continue;
    }
    auto it = open.find(e.finger);
    if (it == open.end()) continue;
    std::vector<Vec2>& stroke = strokes[it->second];
    // Skips a repeated position, so a finger lifted where it stood adds no empty segment and a tap
    // stays a single point.
    if (stroke.back() != world) stroke.push_back(world);
    if (e.kind == ScriptedEventKind::FingerUp) open.erase(it);
  }
  return strokes;
}

void PaintHintStrokes(Painter& painter, const OrthoCamera& camera, const std::vector<std::vector<Vec2>>& strokes) {
  const float unit = camera.PixelsPerUnit();
  const float width = std::max(6.0f, 0.22f * unit);
  TextTextures labels;
  for (const std::vector<Vec2>& stroke : strokes) {
    std::vector<Vec2> points;
    for (Vec2 w : stroke) points.push_back(ToScreen(camera, w));
    painter.StrokePolyline(points, width + 6, width + 6, kOutline, kOutline);
    painter.StrokePolyline(points, width, width, kHint, kHint);
    // An arrow head at the end shows which way the finger went.
    if (points.size() >= 2) {
      const Vec2 tip = points.back();
      Vec2 back = points[points.size() - 2];
      // Walks back over the points within two widths of the tip, so jitter at the end cannot turn
      // the arrow. With width 10 and points 4, 12 and 30 pixels away, `back` ends at the one 12
      // away.
      for (std::size_t i = points.size() - 1; i-- > 0 && Distance(points[i], tip) < width * 2;) back = points[i];
      const Vec2 d = tip - back;
      const float len = std::hypot(d.x, d.y);
      if (len > 0) {
        const Vec2 u{d.x / len, d.y / len}, n{-u.y, u.x};
        const float s = width * 1.6f;
        const std::array<Vec2, 3> head{tip + u * s, tip - u * (s * 0.6f) + n * s, tip - u * (s * 0.6f) - n * s};
        painter.FillConvexPolygon(head, kHint);
      }
    }
  }
  // Numbers last, so no stroke covers one.
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    // Needs at least one point in the stroke, which SolutionStrokes ensures by starting each one
    // at its finger-down.
    const Vec2 at = ToScreen(camera, strokes[i].front());
    const float r = std::max(14.0f, 0.32f * unit);
    painter.FillCircle(at, r + 3, kOutline);
    painter.FillCircle(at, r, kHint);
    DrawPlainLabel(labels, painter, std::to_string(i + 1), {at.x - r, at.y - r * 0.85f, 2 * r, 1.7f * r}, kNumber);
  }
}

}  // namespace ideora
