#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace ideora {

void LineRenderer::Fields(FieldVisitor& v) {
  v.Field("enabled", enabled);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("material", material);
  v.Field("sortingOrder", sortingOrder);
  // Scene files give points as [x, y]; lines here lie in the z = 0 plane.
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  for (const Vec3& p : positions_) points.push_back(p.xy());
  v.Field("positions", points);
  if (points.size() != positions_.size() ||
      !std::equal(points.begin(), points.end(), positions_.begin(), [](Vec2 a, const Vec3& b) { return a == b.xy(); })) {
    positions_.assign(points.begin(), points.end());
  }
}

void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? count : 0); }

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index >= 0 && index < positionCount()) positions_[index] = point;
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
  return out;
}

}  // namespace ideora
