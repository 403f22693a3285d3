#pragma once
// Joins triangles into larger convex polygons (Hertel–Mehlhorn): a shared
// edge is removed whenever the two polygons on its sides stay convex and
// within the vertex limit together. Linear in the number of triangles.
#include <cstddef>
#include <vector>

#include "platform/physics2d/monotone_triangulation.h"

namespace ideora::decomposition {

// Each piece is a counter-clockwise cycle of indices into `points`, with no
// straight corners and at most `maxVertices` (up to 8) of them.
std::vector<std::vector<int>> MergeIntoConvexPieces(const std::vector<GridPoint>& points,
                                                    const std::vector<TriangleIndices>& triangles,
                                                    std::size_t maxVertices);

}  // namespace ideora::decomposition
