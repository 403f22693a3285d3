#include "platform/physics2d/ring_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <numeric>
#include <optional>
#include <utility>

namespace ideora::decomposition {
namespace {

std::size_t At(int v) { return static_cast<std::size_t>(v); }

// Removes every vertex for which `drop(before, vertex, after)` holds,
// rechecking its neighbours, then renumbers what is left.
template <typename Drop>
void RemoveVertices(RingMesh& mesh, Drop drop) {
  const std::size_t n = mesh.points.size();
  std::vector<char> alive(n, 1);
  std::vector<int> pending(n);
  std::iota(pending.begin(), pending.end(), 0);
  while (!pending.empty()) {
    const int v = pending.back();
    pending.pop_back();
    if (!alive[At(v)]) continue;
    const int before = mesh.prev[At(v)], after = mesh.next[At(v)];
    if (!drop(mesh.points[At(before)], mesh.points[At(v)], mesh.points[At(after)])) continue;
    alive[At(v)] = 0;
    if (before == after) {  // a cycle of two: nothing left to fill
      alive[At(before)] = 0;
      continue;
    }
    mesh.next[At(before)] = after;
    mesh.prev[At(after)] = before;
    pending.push_back(before);
    pending.push_back(after);
  }
  std::vector<int> renumbered(n, -1);
  RingMesh kept;
  for (std::size_t v = 0; v < n; ++v) {
    if (!alive[v]) continue;
    renumbered[v] = static_cast<int>(kept.points.size());
    kept.points.push_back(mesh.points[v]);
  }
  for (std::size_t v = 0; v < n; ++v) {
    if (!alive[v]) continue;
    kept.next.push_back(renumbered[At(mesh.next[v])]);
    kept.prev.push_back(renumbered[At(mesh.prev[v])]);
  }
  mesh = std::move(kept);
}

// A corner that does not turn: a repeat, a straight run or a spike.
void RemoveStraightCorners(RingMesh& mesh) {
  RemoveVertices(mesh, [](GridPoint before, GridPoint v, GridPoint after) { return Cross(before, v, after) == 0; });
}

// The tip of a spike that doubles back on itself, and the repeated point
// its removal leaves; a vertex in a straight run stays.
void RemoveSpikes(RingMesh& mesh) {
  RemoveVertices(mesh, [](GridPoint before, GridPoint v, GridPoint after) {
    if (v == after) return true;
    const int64_t dot = (v.x - before.x) * (after.x - v.x) + (v.y - before.y) * (after.y - v.y);
    return Cross(before, v, after) == 0 && dot < 0;
  });
}

// Counter-clockwise order of directions, starting from the positive x axis.
bool TurnsEarlier(GridPoint d1, GridPoint d2) {
  const bool lower1 = d1.y < 0 || (d1.y == 0 && d1.x < 0);
  const bool lower2 = d2.y < 0 || (d2.y == 0 && d2.x < 0);
  if (lower1 != lower2) return lower2;
  return d1.x * d2.y - d1.y * d2.x > 0;
}

// A union can leave rings touching at a point: an island touching another,
// or a hole touching its outer boundary, where the outer vertex's two edges
// embrace the hole. Around such a point the edges alternate between leaving
// and arriving; each leaving edge has the filled side counter-clockwise of
// it, up to the next arriving edge, so those two bound one corner of the
// region and become one vertex's edges.
void RelinkTouchingCorners(RingMesh& mesh) {
  const std::size_t n = mesh.points.size();
  std::vector<int> byPosition(n);
  std::iota(byPosition.begin(), byPosition.end(), 0);
  std::sort(byPosition.begin(), byPosition.end(), [&mesh](int a, int b) {
    const GridPoint pa = mesh.points[At(a)], pb = mesh.points[At(b)];
    return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
  });
  struct Spoke {
    GridPoint direction;
    int vertex;
    bool leaving;
  };
  std::vector<Spoke> spokes;
  std::vector<std::pair<int, int>> links;  // (edge's tail, vertex it now arrives at)
  for (std::size_t first = 0; first < n;) {
    const GridPoint p = mesh.points[At(byPosition[first])];
    std::size_t end = first + 1;
    while (end < n && mesh.points[At(byPosition[end])] == p) ++end;
    if (end - first >= 2) {
      spokes.clear();
      for (std::size_t i = first; i < end; ++i) {
        const int v = byPosition[i];
        const GridPoint to = mesh.points[At(mesh.next[At(v)])], from = mesh.points[At(mesh.prev[At(v)])];
        spokes.push_back({{to.x - p.x, to.y - p.y}, v, true});
        spokes.push_back({{from.x - p.x, from.y - p.y}, v, false});
      }
      std::sort(spokes.begin(), spokes.end(),
                [](const Spoke& a, const Spoke& b) { return TurnsEarlier(a.direction, b.direction); });
      const std::size_t groupStart = links.size();
      for (std::size_t i = 0; i < spokes.size(); ++i) {
        const Spoke& following = spokes[(i + 1) % spokes.size()];
        if (!spokes[i].leaving) continue;
        if (following.leaving) {  // not alternating: leave this point as it was
          links.resize(groupStart);
          break;
        }
        links.emplace_back(mesh.prev[At(following.vertex)], spokes[i].vertex);
      }
    }
    first = end;
  }
  for (const auto& [from, to] : links) {
    mesh.next[At(from)] = to;
    mesh.prev[At(to)] = from;
  }
}

}  // namespace

namespace {

// Distance from p to segment ab, if p's nearest point on it lies between
// a and b. Near an end, p is near another vertex, which itself finds p's
// edges.
std::optional<double> DistanceInside(GridPoint a, GridPoint b, GridPoint p) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  const double px = static_cast<double>(p.x - a.x), py = static_cast<double>(p.y - a.y);
  const double along = (px * dx + py * dy) / (dx * dx + dy * dy);
  if (along <= 0 || along >= 1) return std::nullopt;
  return std::fabs(px * dy - py * dx) / std::sqrt(dx * dx + dy * dy);
}

}  // namespace

bool Touches(const RingMesh& mesh, int edge, int vertex) {
  const GridPoint a = mesh.points[At(edge)], b = mesh.points[At(mesh.next[At(edge)])], p = mesh.points[At(vertex)];
  if (p == a || p == b) return false;
  const std::optional<double> distance = DistanceInside(a, b, p);
  return distance && *distance <= kTouchDistance;
}

bool SnapTouches(RingMesh& mesh, std::vector<EdgeTouch> touches) {
  const std::size_t count = mesh.points.size();
  // Along each edge, in order from its tail; the points are nearly on a
  // line, which x orders unless it is nearly vertical.
  const auto along = [&mesh](const EdgeTouch& t) {
    const GridPoint p = mesh.points[At(t.vertex)];
    const GridPoint a = mesh.points[At(t.edge)], b = mesh.points[At(mesh.next[At(t.edge)])];
    const bool byX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    if (byX) return a.x < b.x ? p.x : -p.x;
    return a.y < b.y ? p.y : -p.y;
  };
  std::sort(touches.begin(), touches.end(), [&](const EdgeTouch& t1, const EdgeTouch& t2) {
    return t1.edge != t2.edge ? t1.edge < t2.edge : along(t1) < along(t2);
  });
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const EdgeTouch& t = touches[i];
    const GridPoint p = mesh.points[At(t.vertex)];
    const bool sameEdge = i > 0 && touches[i - 1].edge == t.edge;
    if (sameEdge && mesh.points.back() == p) continue;
    // The new vertex goes between the edge's tail (or the last one added) and its head.
    const int tail = sameEdge ? static_cast<int>(mesh.points.size()) - 1 : t.edge;
    const int head = mesh.next[At(tail)];
    const int added = static_cast<int>(mesh.points.size());
    mesh.points.push_back(p);
    mesh.next.push_back(head);
    mesh.prev.push_back(tail);
    mesh.next[At(tail)] = added;
    mesh.prev[At(head)] = added;
  }
  // Bending both edges of a tip through one point leaves a spike; the bends
  // themselves must stay for the re-linking.
  RemoveSpikes(mesh);
  RelinkTouchingCorners(mesh);
  RemoveStraightCorners(mesh);
  // A bend left straight, because the corners there could not be paired, is
  // gone again.
  return mesh.points.size() > count;
}

RingMesh BuildRingMesh(const std::vector<GridPath>& rings) {
  RingMesh mesh;
  for (const auto& ring : rings) {
    const int base = static_cast<int>(mesh.points.size());
    const int count = static_cast<int>(ring.size());
    for (int i = 0; i < count; ++i) {
      mesh.points.push_back(ring[At(i)]);
      mesh.next.push_back(base + (i + 1) % count);
      mesh.prev.push_back(base + (i + count - 1) % count);
    }
  }
  RemoveStraightCorners(mesh);
  RelinkTouchingCorners(mesh);
  // Two edges around a shared point can run straight on.
  RemoveStraightCorners(mesh);
  return mesh;
}

}  // namespace ideora::decomposition
