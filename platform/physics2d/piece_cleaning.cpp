#include "platform/physics2d/piece_cleaning.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/physics2d/convex_decomposition.h"

namespace ideora {
namespace {

static_assert(kMaxPieceVertices == b2_maxPolygonVertices);
static_assert(kMinPieceVertexSpacing >= b2_linearSlop, "Box2D welds points closer than half a slop");

// Work in doubles relative to the first point; Box2D's own float arithmetic
// is covered by the margins, which dwarf its rounding.
struct Local {
  double x, y;
};

std::vector<Local> ToLocal(const std::vector<Vec2>& points) {
  std::vector<Local> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back({static_cast<double>(p.x) - points[0].x, static_cast<double>(p.y) - points[0].y});
  return out;
}

double Cross(Local o, Local a, Local b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Distance(Local a, Local b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

// Float rounding grows with distance from the origin; so do the margins.
struct Tolerances {
  double cornerHeight;  // corners flatter than this go
  double rounding;      // corners turning right by more than this were never convex
};

Tolerances TolerancesFor(const std::vector<Vec2>& points) {
  float reach = 0;
  for (Vec2 p : points) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
  const double rounding = 1e-6 + static_cast<double>(reach) * 1e-6;
  return {kMinPieceCornerHeight + rounding, rounding};
}

// Twice the area cut off by dropping corner i.
double CornerArea(const std::vector<Local>& p, std::size_t i) {
  const std::size_t n = p.size();
  return std::fabs(Cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]));
}

// Height of corner i over the chord between its neighbours; negative when
// the corner turns right.
double CornerHeight(const std::vector<Local>& p, std::size_t i) {
  const std::size_t n = p.size();
  const Local before = p[(i + n - 1) % n], after = p[(i + 1) % n];
  const double chord = Distance(before, after);
  if (chord == 0) return 0;
  return Cross(before, p[i], after) / chord;
}

// Of the first pair of points closer than the spacing, the one whose corner
// holds less area, if there is such a pair.
std::optional<std::size_t> CrowdedPoint(const std::vector<Local>& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (Distance(p[i], p[j]) < kMinPieceVertexSpacing) return CornerArea(p, i) <= CornerArea(p, j) ? i : j;
  return std::nullopt;
}

std::size_t FlattestCorner(const std::vector<Local>& p, double& height) {
  std::size_t flattest = 0;
  height = CornerHeight(p, 0);
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (const double h = CornerHeight(p, i); h < height) {
      height = h;
      flattest = i;
    }
  }
  return flattest;
}

// Every vertex lies well to the left of every edge it is not on: convex,
// counter-clockwise and simple at once.
bool StrictlyConvex(const std::vector<Local>& p, double tolerance) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Local a = p[i], b = p[(i + 1) % n];
    const double length = Distance(a, b);
    if (length < kMinPieceVertexSpacing) return false;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == i || k == (i + 1) % n) continue;
      if (Cross(a, b, p[k]) / length < tolerance) return false;
    }
  }
  return true;
}

double Area(const std::vector<Local>& p) {
  double twice = 0;
  for (std::size_t i = 1; i + 1 < p.size(); ++i) twice += Cross(p[0], p[i], p[i + 1]);
  return twice / 2;
}

}  // namespace

bool CleanConvexPiece(std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  const Tolerances tolerances = TolerancesFor(points);
  std::vector<Local> local = ToLocal(points);  // kept in step with `points`
  const auto drop = [&](std::size_t i) {
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    local.erase(local.begin() + static_cast<std::ptrdiff_t>(i));
  };
  while (local.size() >= 3) {
    if (const auto crowded = CrowdedPoint(local)) {
      drop(*crowded);
      continue;
    }
    double height = 0;
    const std::size_t flattest = FlattestCorner(local, height);
    if (height >= tolerances.cornerHeight) break;
    // Dropping a corner that dents the polygon would fill the dent in.
    if (height < -tolerances.rounding) return false;
    drop(flattest);
  }
  if (local.size() < 3 || local.size() > kMaxPieceVertices) return false;
  return StrictlyConvex(local, tolerances.cornerHeight) && Area(local) >= kMinPieceArea;
}

}  // namespace ideora
