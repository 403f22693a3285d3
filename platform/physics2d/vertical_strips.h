#pragma once
// Cuts closed paths into vertical strips that can be filled one at a time.
//
// Clipper's sweep keeps its active edges in a list, so a union costs about
// the number of edges times the edges a horizontal line crosses: quadratic
// for a long stroke that waves across its own height. A strip holds only the
// edges that reach into it. A point's winding number can be counted along a
// vertical ray, which never leaves the point's strip, so inside a strip the
// fill depends only on those edges; whatever joins them up outside the strip
// changes nothing there, and the fill is then clipped to the strip.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics2d/grid_point.h"

namespace ideora::decomposition {

struct Strip {
  // Closed paths winding around every point between `left` and `right` as
  // often as the input does; where the input leaves the strip, they take a
  // shortcut outside it instead.
  std::vector<GridPath> paths;
  int64_t left = 0, right = 0;  // the strip is left <= x <= right
  int64_t bottom = 0, top = 0;  // bounds of the input, so a clip rectangle can be drawn
};

// Strips left to right, each with about `verticesPerStrip` input vertices.
// The cuts fall in the widest gaps between vertices near each quantile, so
// that pieces along a cut do not come out as slivers. Input with no more
// vertices than that, or no room for a cut, comes back as one strip whose
// bounds hold everything.
std::vector<Strip> SplitIntoStrips(const std::vector<GridPath>& paths, std::size_t verticesPerStrip);

}  // namespace ideora::decomposition
