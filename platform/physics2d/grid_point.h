#pragma once
// Points of the integer grid the decomposition works on. Exact predicates
// there make the union's output and the sweep agree on every turn.
#include <cstdint>
#include <vector>

namespace ideora::decomposition {

// Coordinates must stay within ±2^30, so that the cross products below fit
// in 64 bits exactly.
struct GridPoint {
  int64_t x = 0, y = 0;
  friend bool operator==(GridPoint, GridPoint) = default;
};

using GridPath = std::vector<GridPoint>;  // closed: the last point joins the first

// Twice the signed area of triangle abc: positive when a, b, c turn left.
inline int64_t Cross(GridPoint a, GridPoint b, GridPoint c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace ideora::decomposition
