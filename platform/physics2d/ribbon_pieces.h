#pragma once
// Convex pieces of a closed path read as a ribbon, rebuilt only where the
// path changed.
//
// Any closed path of 2m points is the sum of m - 1 quadrilaterals: joining
// point j to point 2m - 1 - j (a rung) for every j cuts it into them, and
// their windings add up to the path's at every point, because each inner
// rung is walked once each way. A stroke's outline, down one side and back
// along the other, is cut by exactly its cross-sections, so its quads are
// small, convex and all wound the same way; their union is then the path's
// non-zero fill. Runs of such quads are merged into the fewest convex pieces
// that stay convex. A quad with one corner bent in (the inner side of a
// sharp turn) takes part as the two triangles either side of the diagonal
// from that corner, so a turn costs one piece more than its legs, or none
// when that piece is only a sliver along the outer side. Wherever
// a quad is neither (a sharper turn twists it, or the path is no ribbon at
// all) that quad and its neighbours are decomposed exactly as a region of
// their own.
//
// What the pieces may get wrong, in rings of more than 32 rungs only: a
// region where a window's own winding is opposite to the ribbon's (on a
// stroke, only the outer lobe of a turn sharper than a right angle) and
// which another group also covers is empty in the path's fill but solid
// here. Shorter rings are checked for that and handed back whole.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/physics2d/convex_decomposition.h"

namespace ideora {

// How far a merged piece's side may cut across the ribbon's side, in or
// out: a pixel of the 720-wide frame (9 units across). A hand-drawn side
// bends a little at every sample; within this it is straight to the eye,
// and straightening it lets one piece run on along a shaky line or a
// gentle bend. The path itself stays as it is; only the pieces follow it
// this loosely.
constexpr float kRibbonSideTolerance = 0.0125f;

class RibbonDecomposition {
 public:
  static constexpr std::size_t kNotARibbon = static_cast<std::size_t>(-1);

  // Makes pieces() cover the non-zero fill of `ring` and returns how many
  // of them lead unchanged from the last call, or kNotARibbon (pieces()
  // then empty) when the ring has an odd number of points or fewer than 4,
  // or when, in a ring of up to 32 rungs, a part decomposed on its own
  // winds against the rest somewhere (then only decomposing the ring as a
  // whole is exact).
  // Groups of quads that are as they were keep their pieces, so a ribbon
  // that grows at its ends costs the same per call however long it is, but
  // for comparing and copying the points.
  // A caller that knows how many leading rungs (rung j: point m - 1 - j
  // with point m + j of a ring of 2m points) are as in the last call's ring
  // passes `sameRungs`; nothing is compared or copied then, and a later
  // call without it decomposes the whole ring.
  std::size_t Decompose(const std::vector<Vec2>& ring, std::optional<std::size_t> sameRungs = std::nullopt);
  const std::vector<ConvexPiece>& pieces() const { return pieces_; }

 private:
  std::size_t Forget();  // drops everything kept; returns kNotARibbon
  struct Group {
    std::size_t first = 0, last = 0;  // quads first..last
    bool endsAtDiagonal = false;      // halfway through quad `last`
    std::size_t pieces = 0;           // how many of pieces_ are this group's
    bool window = false;              // decomposed exactly, not merged
  };
  std::vector<Vec2> ring_;  // the ring of the last call, unless its rungs were vouched for
  std::size_t rungs_ = 0;   // how many rungs that ring had
  int sign_ = 0;            // which way it winds
  std::vector<double> areaBefore_;  // signed area of the quads before each quad, and of all at the end
  std::vector<Group> groups_;
  std::vector<ConvexPiece> pieces_;  // the groups' pieces, in order
};

}  // namespace ideora
