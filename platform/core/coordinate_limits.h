#pragma once
// How far from the origin a position may lie and still be a place. A number
// that parses can be far past that: Box2D's sums overflow to infinity there
// and it aborts on a body at a non-finite position. Input is checked
// against these where it enters, so nothing behind it has to be.
#include <cmath>

#include "platform/core/math.h"

namespace ideora {

// World units from the origin on either axis. Levels span tens; out here a
// float still steps by less than a hundredth of a unit, and squared distances
// stay far below a float's range.
constexpr float kWorldExtent = 100000;
// Screen pixels from the origin on either axis: 2^24, the last whole pixel a
// float still counts. A pointer dragged off the window stays well inside.
constexpr float kScreenExtent = 16777216;

// False for NaN and infinities too.
inline bool InsideWorld(Vec2 p) { return std::fabs(p.x) <= kWorldExtent && std::fabs(p.y) <= kWorldExtent; }
inline bool InsideScreenRange(Vec2 p) { return std::fabs(p.x) <= kScreenExtent && std::fabs(p.y) <= kScreenExtent; }

}  // namespace ideora
