#pragma once
// The edges of the shapes that are not plain circles, as point lists in
// sprite pixels (y down). Curves get enough points that no chord strays a
// visible fraction of a pixel at `pixelScale` device pixels per sprite pixel.
#include <vector>

#include "platform/core/math.h"
#include "tools/art/sprite_source.h"

namespace ideora::art {

// The point `radius` from `centre` at `degrees` clockwise from up.
Vec2 PointOnClock(Vec2 centre, float radius, float degrees);

std::vector<Vec2> RoundedRectOutline(const RoundedRect& rect, float pixelScale);
std::vector<Vec2> StarOutline(const Star& star);
// The arc's centre line, from its start angle to its end.
std::vector<Vec2> ArcCentreLine(const Arc& arc, float pixelScale);

}  // namespace ideora::art
