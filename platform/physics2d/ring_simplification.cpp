/*
 * Thins a closed ring by keeping the points that stray too far from a straight chord. SimplifyRing
 * splits the ring into two arcs, and Mark flags the survivors of both in one shared array. The
 * flagged points are then copied out in ring order.
 */
#include "platform/physics2d/ring_simplification.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace ideora::decomposition {
namespace {

double DistanceSquared(GridPoint a, GridPoint b) {
  const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y);
  return dx * dx + dy * dy;
}

// Distance from p to the segment ab.
double DistanceToSegment(GridPoint a, GridPoint b, GridPoint p) {
  const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
  const double px = static_cast<double>(p.x - a.x), py = static_cast<double>(p.y - a.y);
  const double lengthSquared = dx * dx + dy * dy;
  if (lengthSquared == 0) return std::sqrt(px * px + py * py);
  // Clamping keeps the nearest point on the segment: for a (0,0), b (10,0), p (13,4), 1.3 becomes
  // 1 and the distance is 5.
  const double along = std::fmax(0.0, std::fmin(1.0, (px * dx + py * dy) / lengthSquared));
  const double ox = px - along * dx, oy = py - along * dy;
  return std::sqrt(ox * ox + oy * oy);
}

// Marks the points of ring[from..to] (indices modulo the ring) to keep.
void Mark(const GridPath& ring, std::size_t from, std::size_t to, double tolerance, std::vector<char>& keep) {
  std::vector<std::pair<std::size_t, std::size_t>> pending = {{from, to}};
  const std::size_t n = ring.size();
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    double worst = -1;
    std::size_t at = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      const double d = DistanceToSegment(ring[a % n], ring[b % n], ring[i % n]);
      if (d > worst) {
        worst = d;
        at = i;
      }
    }
    // With no points between a and b, worst is still -1, so neighbouring pairs stop here too.
    if (worst <= tolerance) continue;
    keep[at % n] = 1;
    pending.push_back({a, at});
    pending.push_back({at, b});
  }
}

}  // namespace

GridPath SimplifyRing(const GridPath& ring, int64_t tolerance) {
  const std::size_t n = ring.size();
  if (n < 4 || tolerance <= 0) return n < 3 ? GridPath{} : ring;
  // Split the ring at its first point and the point farthest from it.
  std::size_t far = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (DistanceSquared(ring[i], ring[0]) > DistanceSquared(ring[far], ring[0])) far = i;
  // Every point coincides with the first, so there is no chord to measure from.
  if (far == 0) return {};
  std::vector<char> keep(n, 0);
  keep[0] = keep[far] = 1;
  const double limit = static_cast<double>(tolerance);
  Mark(ring, 0, far, limit, keep);
  // Index n wraps to point 0 and closes the ring: with n = 8 and far = 3, this arc tests points 4
  // to 7.
  Mark(ring, far, n, limit, keep);
  GridPath out;
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i]) out.push_back(ring[i]);
  if (out.size() < 3) return {};
  return out;
}

}  // namespace ideora::decomposition
