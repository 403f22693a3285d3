/*
 * Holds a polyline and builds its stroke mesh on demand. Changes to the points raise a version
 * number; that version, the scales, widths and colours form the key of the cached mesh, so writing
 * to the public fields needs no notice.
 */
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
  // The points are replaced only if the visitor changed them; otherwise their z values and the
  // cached mesh would be lost for nothing.
  if (points.size() != positions_.size() ||
      !std::equal(points.begin(), points.end(), positions_.begin(), [](Vec2 a, const Vec3& b) { return a == b.xy(); })) {
    positions_.assign(points.begin(), points.end());
    ++pointsVersion_;
  }
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line.
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
  if (wanted == positions_.size()) return;
  positions_.resize(wanted);
  ++pointsVersion_;
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount() || positions_[index] == point) return;
  positions_[index] = point;
  ++pointsVersion_;
}

const PackedMesh& LineRenderer::MeshInPixels(float pixelsPerUnit, float pixelsPerWorldUnit) const {
  const MeshInputs inputs{pointsVersion_,         pixelsPerUnit, startWidth * pixelsPerWorldUnit,
                          endWidth * pixelsPerWorldUnit, startColor, endColor};
  // The stored key starts with the highest possible version, so the first call builds the mesh.
  // The returned reference shows new contents once a later call rebuilds it.
  if (inputs == meshInputs_) return mesh_;
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  for (const Vec3& p : positions_) points.push_back(p.xy() * pixelsPerUnit);
  Mesh mesh;
  AppendStroke(mesh, points, inputs.startWidth, inputs.endWidth, startColor, endColor);
  mesh_ = Pack(mesh);
  meshInputs_ = inputs;
  ++meshesMade_;
  return mesh_;
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
  return out;
}

}  // namespace ideora
