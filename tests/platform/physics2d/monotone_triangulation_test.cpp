// The sweep on boundaries as a union hands them over: rings that touch at a
// point, a vertex lying on another ring's edge, a vertex a grid step across
// an edge. The triangles must cover exactly the filled region.
#include "platform/physics2d/monotone_triangulation.h"

#include <gtest/gtest.h>

#include <string>

namespace ideora::testing {
namespace {

using decomposition::Cross;
using decomposition::GridPath;
using decomposition::GridPoint;

// Twice the signed area the rings enclose.
int64_t TwiceArea(const std::vector<GridPath>& rings) {
  int64_t twice = 0;
  for (const GridPath& ring : rings)
    for (std::size_t i = 0; i < ring.size(); ++i) twice += Cross({0, 0}, ring[i], ring[(i + 1) % ring.size()]);
  return twice;
}

// Even-odd point test over all rings; the test points stay off every edge.
bool Filled(const std::vector<GridPath>& rings, double x, double y) {
  bool inside = false;
  for (const GridPath& ring : rings) {
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
      const GridPoint a = ring[i], b = ring[j];
      if ((a.y > y) == (b.y > y)) continue;
      const double crossingX = static_cast<double>(a.x) + (y - static_cast<double>(a.y)) *
                                                              static_cast<double>(b.x - a.x) /
                                                              static_cast<double>(b.y - a.y);
      if (x < crossingX) inside = !inside;
    }
  }
  return inside;
}

struct TouchCase {
  std::string name;
  std::vector<GridPath> rings;  // outer boundaries counter-clockwise, holes clockwise
  bool exactArea = true;        // false where a grid step of crossing is mended by bending an edge
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TriangulateRingsTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TriangulateRingsTest, TrianglesCoverTheRegionOnly) {
  const TouchCase& c = GetParam();
  decomposition::RingMesh mesh = decomposition::BuildRingMesh(c.rings);
  const auto triangles = decomposition::TriangulateRings(mesh);
  ASSERT_TRUE(triangles.has_value());
  int64_t twice = 0;
  for (const auto& t : *triangles) {
    const GridPoint a = mesh.points[static_cast<std::size_t>(t[0])], b = mesh.points[static_cast<std::size_t>(t[1])],
                    p = mesh.points[static_cast<std::size_t>(t[2])];
    const int64_t turn = Cross(a, b, p);
    EXPECT_GT(turn, 0) << "every triangle is counter-clockwise";
    twice += turn;
    if (!c.exactArea) continue;
    // A triangle spanning a hole or the outside has its centroid there.
    const double cx = (static_cast<double>(a.x) + static_cast<double>(b.x) + static_cast<double>(p.x)) / 3;
    const double cy = (static_cast<double>(a.y) + static_cast<double>(b.y) + static_cast<double>(p.y)) / 3;
    EXPECT_TRUE(Filled(c.rings, cx, cy)) << "triangle centred at (" << cx << ", " << cy << ")";
  }
  if (c.exactArea) {
    EXPECT_EQ(twice, TwiceArea(c.rings));
  } else {
    EXPECT_NEAR(static_cast<double>(twice), static_cast<double>(TwiceArea(c.rings)), 1e-3 * static_cast<double>(TwiceArea(c.rings)));
  }
}

// A 1000 x 1000 square, and holes or islands placed against it.
const GridPath kSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

INSTANTIATE_TEST_SUITE_P(
    Touches, TriangulateRingsTest,
    ::testing::Values(
        TouchCase{"HoleAtACorner", {kSquare, {{1000, 1000}, {700, 200}, {200, 700}}}},
        // The outer edge has no vertex where the hole touches it.
        TouchCase{"HoleOnAnEdge", {kSquare, {{1000, 500}, {300, 200}, {300, 800}}}},
        TouchCase{"HoleOnTwoEdges", {kSquare, {{1000, 500}, {500, 0}, {300, 300}}}},
        TouchCase{"IslandOnAnEdge", {kSquare, {{500, 1000}, {800, 1500}, {200, 1500}}}},
        TouchCase{"IslandsAtACorner", {kSquare, {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}}},
        // A notch in one ring reaching down to touch the ring's own bottom edge.
        TouchCase{"RingTouchingItself", {{{0, 0}, {1000, 0}, {1000, 1000}, {600, 1000}, {500, 0}, {400, 1000}, {0, 1000}}}},
        // Rounding left the hole's tip a grid step outside the square.
        TouchCase{"HolePokingOutByAStep", {kSquare, {{1001, 500}, {300, 200}, {300, 800}}}, false},
        TouchCase{"HoleTipAStepPastACorner", {kSquare, {{1001, 1001}, {700, 200}, {200, 700}}}, false}),
    [](const auto& info) { return info.param.name; });

TEST(TriangulateRingsTest, CrossingBoundariesGiveNothing) {
  // A hole reaching far out of its outer ring is no region a union returns;
  // the triangles could not match it, so none are offered.
  decomposition::RingMesh mesh = decomposition::BuildRingMesh({kSquare, {{1500, 500}, {300, 200}, {300, 800}}});
  EXPECT_FALSE(decomposition::TriangulateRings(mesh).has_value());
}

}  // namespace
}  // namespace ideora::testing
