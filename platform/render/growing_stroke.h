#pragma once
// A stroke of one width and one colour that grows at its end, packed for
// drawing: adding points costs what those points add, not the whole line.
// The mesh equals AppendStroke's for the same points.
#include <cstddef>
#include <span>

#include "platform/render/mesh.h"

namespace ideora {

class GrowingStroke {
 public:
  // Empties the stroke; points from now on get this width and colour.
  void Restart(float width, Color color);
  // Adds points at the end (pixels).
  void Extend(std::span<const Vec2> points);

  const PackedMesh& packed() const { return packed_; }
  // Points handed in since Restart, kept or not.
  size_t pointCount() const { return points_; }
  // How many of packed()'s leading indices, and the vertices they use, stay
  // as they are whatever is added next: a drawer may keep that part and
  // redraw only the rest.
  size_t keptIndices() const { return keptIndices_; }

 private:
  float half_ = 0;
  Color color_;
  StrokeWriter writer_;
  Mesh mesh_;
  PackedMesh packed_;
  size_t points_ = 0;
  size_t keptVertices_ = 0, keptIndices_ = 0;
};

}  // namespace ideora
