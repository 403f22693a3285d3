#pragma once
// Triangulates a region bounded by integer rings in O(n log n): a sweep adds
// diagonals that split the region into y-monotone faces, and each face is
// triangulated by the linear stack walk. Exact integer predicates, plus a
// symbolic nudge of every vertex into its own corner of the region, keep
// boundaries that touch at a point from confusing the sweep.
#include <array>
#include <optional>
#include <vector>

#include "platform/physics2d/ring_mesh.h"

namespace ideora::decomposition {

using TriangleIndices = std::array<int, 3>;  // indices into RingMesh::points

// Counter-clockwise triangles of positive area covering the filled region.
// Where a vertex lies on another boundary's edge, or within kTouchDistance
// of it on either side (a union's rounding leaves both), the edge is bent
// through the vertex first, so the mesh may gain vertices. Nothing when a
// boundary still crosses another: the triangles would not match the region.
std::optional<std::vector<TriangleIndices>> TriangulateRings(RingMesh& mesh);

}  // namespace ideora::decomposition
