#pragma once
// Splits a simple polygon (convex or not, either winding) into triangles by
// ear clipping. Quadratic in the vertex count: meant for the small outlines
// drawn each frame, not for physics decomposition.
#include <array>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace ideora {

using Triangle = std::array<int, 3>;  // indices into the outline

// Appends the triangles covering `outline` to `out`. Collinear and repeated
// points add no triangle. A self-intersecting outline, which has no proper
// ears, still gets covered by a best-effort fan rather than dropped.
void TriangulatePolygon(std::span<const Vec2> outline, std::vector<Triangle>& out);

}  // namespace ideora
