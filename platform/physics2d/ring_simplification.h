#pragma once
// Drops the points of a closed boundary that bend it by less than a
// tolerance. A finger's line shakes by a fraction of a pixel; without this,
// every shake is a corner that keeps two convex pieces from merging.
#include <cstdint>

#include "platform/physics2d/grid_point.h"

namespace ideora::decomposition {

// Douglas–Peucker on a closed ring: every dropped point lies within
// `tolerance` grid steps of the ring that is left. A ring reduced below
// three points comes back empty (it was thinner than the tolerance).
GridPath SimplifyRing(const GridPath& ring, int64_t tolerance);

}  // namespace ideora::decomposition
