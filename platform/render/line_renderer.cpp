/*
 * Holds a line's points and builds its mesh on demand, keeping the result until an input changes.
 * Edits to the points go through PointsChangedFrom, which bumps a version and lowers the count of
 * leading points still as last meshed. MeshInPixels compares version and look with those of the
 * last mesh, then returns it, extends the even stroke or builds anew.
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
  // The visitor may have replaced the points. Assigning only on a real difference keeps each
  // point's z and the built mesh when nothing changed.
  if (points.size() != positions_.size() ||
      !std::equal(points.begin(), points.end(), positions_.begin(), [](Vec2 a, const Vec3& b) { return a == b.xy(); })) {
    positions_.assign(points.begin(), points.end());
    PointsChangedFrom(0);
  }
}

void LineRenderer::SetPositionCount(int count) {
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
  if (wanted == positions_.size()) return;
  PointsChangedFrom(std::min(wanted, positions_.size()));
  positions_.resize(wanted);
}

void LineRenderer::SetPosition(int index, Vec3 point) {
  if (index < 0 || index >= positionCount() || positions_[index] == point) return;
  positions_[index] = point;
  PointsChangedFrom(static_cast<size_t>(index));
}

void LineRenderer::PointsChangedFrom(size_t index) {
  unchangedPoints_ = std::min(unchangedPoints_, index);
  ++pointsVersion_;
}

const PackedMesh& LineRenderer::MeshInPixels(float pixelsPerUnit, float pixelsPerWorldUnit) const {
  const MeshInputs inputs{pointsVersion_,
                          {pixelsPerUnit, startWidth * pixelsPerWorldUnit, endWidth * pixelsPerWorldUnit,
                           startColor, endColor}};
  const bool even = inputs.look.even();
  if (inputs == meshInputs_) return even ? stroke_.packed() : mesh_;
  // Only an even line can grow in place: elsewhere a new end moves every
  // point's share of the length, and with it every width and colour.
  const bool grows = even && inputs.look == meshInputs_.look && unchangedPoints_ == stroke_.pointCount();
  const size_t first = grows ? stroke_.pointCount() : 0;
  std::vector<Vec2> points;
  // Cannot wrap: shrinking the line lowers unchangedPoints_ too, so a growing stroke never has
  // more points than positions_.
  points.reserve(positions_.size() - first);
  for (size_t i = first; i < positions_.size(); ++i) points.push_back(positions_[i].xy() * pixelsPerUnit);
  if (even) {
    if (!grows) stroke_.Restart(inputs.look.startWidth, startColor);
    stroke_.Extend(points);
  } else {
    Mesh mesh;
    AppendStroke(mesh, points, inputs.look.startWidth, inputs.look.endWidth, startColor, endColor);
    mesh_ = Pack(mesh);
  }
  if (!grows) ++meshesMade_;
  meshInputs_ = inputs;
  unchangedPoints_ = positions_.size();
  return even ? stroke_.packed() : mesh_;
}

// Answers for the mesh last made, so call MeshInPixels first after a change.
size_t LineRenderer::keptIndices() const { return meshInputs_.look.even() ? stroke_.keptIndices() : 0; }

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
  return out;
}

}  // namespace ideora
