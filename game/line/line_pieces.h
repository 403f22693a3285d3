#pragma once
// The collider of a drawn line: one thin piece per segment, so a line that
// doubles back on itself still collides along every stretch. Two forms: the
// quad form (every piece a quad) for a line cut short by a collider, and the
// release form (triangles at both ends, quads between) for a lifted finger.
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/fields.h"

namespace ideora::line {

// Half the width of a piece, world units.
inline constexpr float kPieceHalfWidth = 0.075f;

// The offset from a segment's points to the edges of its piece: perpendicular
// to the segment, kPieceHalfWidth long, pointing to +x (to +y for a
// horizontal segment). A segment of zero length gets (kPieceHalfWidth, 0).
Vec2 PieceOffset(Vec2 from, Vec2 to);

// One path per segment, in segment order; fewer than 2 points give none.
Paths QuadPieces(const std::vector<Vec2>& points);
Paths ReleasePieces(const std::vector<Vec2>& points);

}  // namespace ideora::line
