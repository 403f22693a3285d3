#pragma once
// The last gate before Box2D: makes one nearly convex polygon meet the
// guarantees of convex_decomposition.h, or rejects it.
#include <vector>

#include "platform/core/math.h"

namespace ideora {

// Removes, one at a time, points crowding another closer than
// kMinPieceVertexSpacing (of the two, the one whose corner holds less area)
// and corners flatter than kMinPieceCornerHeight (the flattest first).
// Removing a corner of a convex polygon only shrinks it, so a piece never
// grows past where it was; a corner that turns right by more than float
// rounding means the polygon was never convex, and it is rejected rather
// than filled in. Returns false (leaving `points` in any state) unless what
// is left is a strictly convex counter-clockwise polygon of 3 to
// kMaxPieceVertices points with at least kMinPieceArea.
bool CleanConvexPiece(std::vector<Vec2>& points);

}  // namespace ideora
