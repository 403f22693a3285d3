#pragma once
// Polylines for simple marks drawn with LineRenderer: an arrow along a
// straight path or round an arc, and a ring. Each shape is a few open
// polylines, one line each (a line cannot jump), in the caller's units.
#include <vector>

#include "platform/core/math.h"

namespace ideora {

using Polyline = std::vector<Vec2>;

// An arrow from `from` to `to`: the shaft, and a head of two barbs at `to`
// (and at `from` too when `bothEnds`, for a path travelled both ways). The
// barbs are `head` long, at 30 degrees to the shaft. Nothing for a path of
// no length.
std::vector<Polyline> StraightArrow(Vec2 from, Vec2 to, float head, bool bothEnds = false);

// An arrow round `centre` at `radius`, from `startAngle` through `sweep`
// radians (anticlockwise when positive), its head at the end of the sweep.
// The arc is cut into segments of at most 10 degrees.
std::vector<Polyline> ArcArrow(Vec2 centre, float radius, float startAngle, float sweep, float head);

// A closed circle of `segments` sides (the first point repeated at the end).
Polyline Ring(Vec2 centre, float radius, int segments = 24);

}  // namespace ideora
