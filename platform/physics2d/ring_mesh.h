#pragma once
// The boundary of a filled region on an integer grid, as one vertex list
// with successor and predecessor links, ready for a sweep.
#include <vector>

#include "platform/physics2d/grid_point.h"

namespace ideora::decomposition {

// Boundary cycles with the filled side on the left of every edge (outer
// boundaries counter-clockwise, holes clockwise). Edges never cross, no two
// vertices in a row share a point and every corner turns. Where boundaries
// touch at a point, each vertex there pairs the two edges around one corner
// of the region, so the corners at a shared point never overlap.
struct RingMesh {
  std::vector<GridPoint> points;
  std::vector<int> next, prev;
};

// Builds the mesh from closed rings that do not cross (a union's output):
// repeated points, straight corners and zero-width spikes are left out, and
// rings touching at a point are re-linked there. Rings left with fewer than
// 3 points vanish.
RingMesh BuildRingMesh(const std::vector<GridPath>& rings);

// How near, in grid steps, a vertex may come to another boundary's edge
// before it counts as touching it. Rounding in a union can leave a vertex
// that far on the wrong side of an edge it should touch.
constexpr double kTouchDistance = 2.0;

// A vertex touching an edge (named by its tail) other than at the edge's ends.
struct EdgeTouch {
  int edge;
  int vertex;
};

// Whether `vertex` lies within kTouchDistance of `edge`, off its ends.
bool Touches(const RingMesh& mesh, int edge, int vertex);

// Makes each touch exact, as rounding to a coarser grid would: the edge is
// bent through the vertex, and the corners at the shared point are re-linked
// as at any point where boundaries meet. Indices of vertices may change.
// Returns whether any bend held.
bool SnapTouches(RingMesh& mesh, std::vector<EdgeTouch> touches);

}  // namespace ideora::decomposition
