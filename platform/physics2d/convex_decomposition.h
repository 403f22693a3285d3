#pragma once
// Turns a polygon collider's outlines into convex pieces that Debian's Box2D
// accepts. Its b2PolygonShape::Set aborts the process on bad input, so every
// piece leaving here has already passed the checks Box2D would assert on.
//
// Cost grows as n log n in the number of outline points (a union, a sweep, a
// merge): a stroke's outline is rebuilt on every new sample.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"

namespace ideora {

// Guarantees on every piece, in world units. The spacing is b2_linearSlop
// (Box2D welds points closer than half of it and then asserts on too few);
// the count is b2_maxPolygonVertices.
constexpr std::size_t kMaxPieceVertices = 8;
constexpr float kMinPieceVertexSpacing = 0.005f;
// Every vertex stands at least this far from the line through any edge it is
// not on, so no three points are collinear, even after float rounding.
constexpr float kMinPieceCornerHeight = 0.0005f;
// Box2D asserts below 1.2e-7; pieces this small are dropped as slivers.
constexpr float kMinPieceArea = 1e-5f;
// The boundary of the filled region is straightened wherever it bends by
// less than this: half of Box2D's linear slop, the depth to which Box2D
// itself lets resting bodies sink into each other, so no contact can tell.
// It lets a hand-drawn line that is straight but for its shake become one
// piece instead of one per sample.
constexpr float kOutlineTolerance = 0.0025f;
// Outlines reaching farther than this from the body's origin are ignored:
// the decomposition works on a 10 micrometre integer grid in 64-bit integers.
constexpr float kMaxOutlineCoordinate = 1e4f;

// A convex polygon: counter-clockwise, 3 to kMaxPieceVertices points.
struct ConvexPiece {
  std::vector<Vec2> points;
};

// The pieces cover the filled region of all `paths` together under the
// non-zero rule: a point is solid when the paths wind around it a non-zero
// number of times in all. So a self-crossing stroke outline is solid wherever
// the ribbon passes, and twice where it crosses itself; the inside of a drawn
// loop stays empty, because the ribbon's two sides wind around it in opposite
// directions. A path inside another cuts a hole only when it runs the other
// way round; nested paths wound the same way are simply solid.
//
// Paths may have any orientation and may touch, overlap or cross. A path with
// fewer than 3 points, a non-finite coordinate or one beyond
// kMaxOutlineCoordinate contributes nothing; collinear or zero-area input
// gives no pieces. Slivers thinner than the guarantees above are dropped, so
// the pieces may miss a little of the region, and they follow its boundary
// to within kOutlineTolerance (plus the grid's rounding).
std::vector<ConvexPiece> DecomposePaths(const std::vector<std::vector<Vec2>>& paths);

// Whether the paths' windings add up to the sign opposite to `sign` (+1 or
// -1) anywhere, over more than kMinPieceArea.
bool WindsAgainst(const std::vector<std::vector<Vec2>>& paths, int sign);

}  // namespace ideora
