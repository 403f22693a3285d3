#include "platform/physics2d/convex_decomposition.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/physics2d/convex_merge.h"
#include "platform/physics2d/monotone_triangulation.h"
#include "platform/physics2d/piece_cleaning.h"
#include "platform/physics2d/ring_simplification.h"
#include "platform/physics2d/vertical_strips.h"

namespace ideora {
namespace {

using decomposition::Cross;
using decomposition::GridPath;
using decomposition::GridPoint;

// Grid steps per world unit: 10 micrometres, far below Box2D's 5 mm slop.
constexpr double kGridScale = 1e5;
static_assert(kMaxOutlineCoordinate * kGridScale < double(1 << 30), "grid points must fit the exact predicates");

// Small enough that Clipper's list of active edges, and the pass that makes
// each of its output rings strictly simple (quadratic in the ring), stay
// short; large enough that few pieces are cut at strip sides. Measured with
// the stroke benchmark.
constexpr std::size_t kVerticesPerStrip = 64;

bool Usable(const std::vector<Vec2>& path) {
  if (path.size() < 3) return false;
  for (Vec2 p : path)
    if (!(std::fabs(p.x) <= kMaxOutlineCoordinate && std::fabs(p.y) <= kMaxOutlineCoordinate)) return false;  // NaN too
  return true;
}

// Appends p unless it repeats the last point; first drops points that would
// sit exactly on the line from the one before to p (straight runs and
// spikes), which changes no winding number. Long straight runs of an outline
// then cost nothing downstream.
void AppendTurning(GridPath& path, GridPoint p) {
  while (path.size() >= 2 && !(path.back() == p) && Cross(path[path.size() - 2], path.back(), p) == 0) path.pop_back();
  if (path.empty() || !(path.back() == p)) path.push_back(p);
}

std::vector<GridPath> ToGrid(const std::vector<std::vector<Vec2>>& paths) {
  std::vector<GridPath> grid;
  for (const auto& path : paths) {
    if (!Usable(path)) continue;
    GridPath& out = grid.emplace_back();
    out.reserve(path.size());
    for (Vec2 p : path) AppendTurning(out, {std::llround(p.x * kGridScale), std::llround(p.y * kGridScale)});
    // The corners at the closing edge are left to the union.
  }
  return grid;
}

ClipperLib::Paths ToClipper(const std::vector<GridPath>& paths) {
  ClipperLib::Paths out(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    out[i].reserve(paths[i].size());
    for (GridPoint p : paths[i]) out[i].emplace_back(p.x, p.y);
  }
  return out;
}

std::vector<GridPath> FromClipper(const ClipperLib::Paths& paths) {
  std::vector<GridPath> out(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    out[i].reserve(paths[i].size());
    for (const ClipperLib::IntPoint& p : paths[i]) out[i].push_back({p.X, p.Y});
  }
  return out;
}

Vec2 ToWorld(GridPoint p) {
  return {static_cast<float>(static_cast<double>(p.x) / kGridScale),
          static_cast<float>(static_cast<double>(p.y) / kGridScale)};
}

// Runs one Clipper operation on the fill of `subject`, clipped to `rectangle`
// if there is one.
std::vector<GridPath> Fill(const ClipperLib::Paths& subject, ClipperLib::PolyFillType rule,
                           const ClipperLib::Path* rectangle) {
  ClipperLib::Paths solution;
  try {
    ClipperLib::Clipper clipper;
    clipper.StrictlySimple(true);
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    if (rectangle) clipper.AddPath(*rectangle, ClipperLib::ptClip, true);
    clipper.Execute(rectangle ? ClipperLib::ctIntersection : ClipperLib::ctUnion, solution, rule,
                    ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException&) {
    return {};  // no collider beats a crash
  }
  return FromClipper(solution);
}

// The union's rings with their shake straightened out.
std::vector<GridPath> Straightened(std::vector<GridPath> rings) {
  const auto tolerance = static_cast<int64_t>(kOutlineTolerance * kGridScale);
  std::vector<GridPath> out;
  for (GridPath& ring : rings)
    if (GridPath simple = decomposition::SimplifyRing(ring, tolerance); !simple.empty()) out.push_back(std::move(simple));
  return out;
}

ClipperLib::Path Rectangle(int64_t left, int64_t bottom, int64_t right, int64_t top) {
  return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// Rings a union gave back wind once around what is filled: outer rings
// count +1, holes -1. Filling them again must count only positive windings,
// so that a hole poking a grid step out of its outer ring does not fill the
// poke.
constexpr ClipperLib::PolyFillType kRingFill = ClipperLib::pftPositive;

void AppendPieces(const decomposition::RingMesh& mesh, const std::vector<decomposition::TriangleIndices>& triangles,
                  std::vector<ConvexPiece>& pieces) {
  for (const auto& cycle : decomposition::MergeIntoConvexPieces(mesh.points, triangles, kMaxPieceVertices)) {
    ConvexPiece piece;
    piece.points.reserve(cycle.size());
    for (int v : cycle) piece.points.push_back(ToWorld(mesh.points[static_cast<std::size_t>(v)]));
    if (CleanConvexPiece(piece.points)) pieces.push_back(std::move(piece));
  }
}

// Regions this small that still cross themselves are left out, as is what
// is left after this many halvings.
constexpr std::size_t kFewestVerticesToHalve = 12;
constexpr int kMaxHalvings = 16;

// Decomposes the region bounded by `rings`. Rounding in a union can leave a
// boundary crossing another; where the sweep cannot mend that, the region
// is halved, again and again, so that only a small neighbourhood of the
// crossing is lost.
void AppendRegion(const std::vector<GridPath>& rings, int halvingsLeft, std::vector<ConvexPiece>& pieces) {
  decomposition::RingMesh mesh = decomposition::BuildRingMesh(rings);
  if (const auto triangles = decomposition::TriangulateRings(mesh)) {
    AppendPieces(mesh, *triangles, pieces);
    return;
  }
  // Halve at the median vertex, or midway if the vertices bunch up at one end.
  std::vector<int64_t> xs;
  int64_t bottom = INT64_MAX, top = INT64_MIN;
  for (const GridPath& ring : rings) {
    for (GridPoint p : ring) {
      xs.push_back(p.x);
      bottom = std::min(bottom, p.y);
      top = std::max(top, p.y);
    }
  }
  if (halvingsLeft == 0 || xs.size() <= kFewestVerticesToHalve) return;
  const auto [lowest, highest] = std::minmax_element(xs.begin(), xs.end());
  const int64_t left = *lowest, right = *highest;
  if (right - left < 2) return;
  const auto middle = xs.begin() + static_cast<std::ptrdiff_t>(xs.size() / 2);
  std::nth_element(xs.begin(), middle, xs.end());
  const int64_t cut = left < *middle && *middle < right ? *middle : left + (right - left) / 2;
  const ClipperLib::Paths paths = ToClipper(rings);
  const ClipperLib::Path west = Rectangle(left, bottom, cut, top), east = Rectangle(cut, bottom, right, top);
  AppendRegion(Fill(paths, kRingFill, &west), halvingsLeft - 1, pieces);
  AppendRegion(Fill(paths, kRingFill, &east), halvingsLeft - 1, pieces);
}

}  // namespace

std::vector<ConvexPiece> DecomposePaths(const std::vector<std::vector<Vec2>>& paths) {
  std::vector<ConvexPiece> pieces;
  const std::vector<decomposition::Strip> strips = decomposition::SplitIntoStrips(ToGrid(paths), kVerticesPerStrip);
  for (const auto& strip : strips) {
    // The non-zero fill of the strip's paths, within the strip.
    const ClipperLib::Path bounds = Rectangle(strip.left, strip.bottom, strip.right, strip.top);
    AppendRegion(Straightened(Fill(ToClipper(strip.paths), ClipperLib::pftNonZero, strips.size() > 1 ? &bounds : nullptr)),
                 kMaxHalvings, pieces);
  }
  return pieces;
}

bool WindsAgainst(const std::vector<std::vector<Vec2>>& paths, int sign) {
  const std::vector<GridPath> against =
      Fill(ToClipper(ToGrid(paths)), sign > 0 ? ClipperLib::pftNegative : ClipperLib::pftPositive, nullptr);
  double twice = 0;
  for (const GridPath& ring : against) {
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      twice += static_cast<double>(ring[j].x) * static_cast<double>(ring[i].y) -
               static_cast<double>(ring[i].x) * static_cast<double>(ring[j].y);
  }
  return std::fabs(twice) / 2 > kMinPieceArea * kGridScale * kGridScale;
}

}  // namespace ideora
