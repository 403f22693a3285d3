// Convex pieces for Box2D: every piece goes through a real b2PolygonShape::Set
// (assertions on, so an unsafe piece aborts this binary), and the pieces
// together must cover the non-zero fill of the outlines, without overlap.
#include "platform/physics2d/convex_decomposition.h"

#include "tests/support/convex_pieces_oracle.h"

#include <box2d/box2d.h>
#include <gmock/gmock.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <string>

namespace ideora::testing {
namespace {

// The cases below fill this by position, so changing the field order silently changes their
// meaning. The name becomes part of the test name, which GoogleTest requires to be unique within
// an instantiation and made of letters, digits or underscores.
struct RegionCase {
  std::string name;
  Paths paths;
  std::vector<Vec2> inside, outside;
  double maxMissedFraction = 1e-6;  // of the region's area, missed or exceeded by dropped slivers
  std::size_t maxPieces = 0;        // 0: no bound
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of a
// dump of the struct's bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

// Serves both the hand-made shapes and the random strokes, so a check added to its test applies to
// both lists.
class DecomposeRegionTest : public ::testing::TestWithParam<RegionCase> {};

// Clipper's union of the outlines serves as the independent answer. The pieces are compared with
// it by area, then probed at single points that do not depend on the union.
TEST_P(DecomposeRegionTest, PiecesAreSafeAndCoverTheFilledRegion) {
  const RegionCase& c = GetParam();
  const std::vector<ConvexPiece> pieces = DecomposePaths(c.paths);
  ASSERT_FALSE(pieces.empty());
  for (const ConvexPiece& piece : pieces) ExpectSafeForBox2D(piece);

  // Outlines and pieces go through the same conversion, so their areas can be compared directly.
  ClipperLib::Paths outlines, covered;
  for (const auto& path : c.paths) outlines.push_back(ToOracle(path));
  double pieceAreas = 0;
  for (const ConvexPiece& piece : pieces) {
    covered.push_back(ToOracle(piece.points));
    pieceAreas += AreaOf(piece.points);
  }
  const ClipperLib::Paths region = Combine(outlines, {}, ClipperLib::ctUnion);
  const double regionArea = AreaOf(region);
  const double coveredArea = AreaOf(Combine(covered, {}, ClipperLib::ctUnion));
  // The exclusive-or holds both what the pieces miss and what they add. Comparing total areas
  // instead would let a gap in one place cancel an excess elsewhere.
  const double mismatch = AreaOf(Combine(region, covered, ClipperLib::ctXor));
  // Besides dropped slivers, the decomposition's 10 micrometre grid and its
  // straightening of bends below kOutlineTolerance move the boundary a little.
  const double rounding = (1e-5 + kOutlineTolerance) * Perimeter(c.paths);
  // One allowance grows with the area and the other with the boundary length. For kL, whose area
  // is 3, the default fraction allows 3e-6 on top of the rounding term.
  EXPECT_LE(mismatch, c.maxMissedFraction * regionArea + rounding) << "region " << regionArea << ", covered " << coveredArea;
  // The sum of the piece areas counts shared ground twice and the union counts it once, so the two
  // agree just when there is no overlap. Pieces of area 2 and 1 covering 2.5 would overlap by 0.5.
  EXPECT_NEAR(pieceAreas, coveredArea, 1e-6 * regionArea + 1e-6) << "pieces overlap";
  // The bound demands pieces larger than triangles: the six-cornered L splits into 4 triangles,
  // but its case allows 2 pieces.
  if (c.maxPieces) {
    EXPECT_LE(pieces.size(), c.maxPieces);
  }

  for (Vec2 p : c.inside) EXPECT_TRUE(Covered(pieces, p)) << "(" << p.x << ", " << p.y << ") should be solid";
  for (Vec2 p : c.outside) EXPECT_FALSE(Covered(pieces, p)) << "(" << p.x << ", " << p.y << ") should be empty";
}

// Gives 2 * tips corners counter-clockwise, with even ones on the outer radius and odd ones on the
// inner. For Star(5, 2, 0.8f) corner 0 is (2, 0) and corner 1 lies at 36 degrees on radius 0.8, so
// a point at 36 degrees on radius 1.5 falls between two tips.
std::vector<Vec2> Star(int tips, float outer, float inner) {
  std::vector<Vec2> star;
  for (int i = 0; i < 2 * tips; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
    const float r = i % 2 ? inner : outer;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return star;
}

// Splits the edges into equal parts of about the given step; a 3x1 box at 0.01 becomes roughly 800
// points that still describe four corners. No edge may be shorter than step, because its count
// would truncate to 0 and its starting corner would be lost.
std::vector<Vec2> WithCollinearRuns(const std::vector<Vec2>& corners, float step) {
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const int steps = static_cast<int>(Distance(a, b) / step);
    // Stops before the edge's end, since that corner is the first point of the next edge.
    for (int s = 0; s < steps; ++s) out.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
  }
  return out;
}

// Adds a tiny spur to a corner, out and straight back, which encloses no area. The offsets are 10
// and 20 steps of the 1e-5 grid, so snapping to the grid does not merge the points.
std::vector<Vec2> WithNearDuplicates(const std::vector<Vec2>& corners) {
  std::vector<Vec2> out;
  for (Vec2 p : corners) {
    out.push_back(p);
    out.push_back(p + Vec2{1e-4f, -2e-4f});
    out.push_back(p);
  }
  return out;
}

// Runs counter-clockwise, which gives winding +1; Reversed turns it into -1. half is half the
// side, so half = 1 has area 4.
std::vector<Vec2> Square(Vec2 center, float half) {
  return {center + Vec2{-half, -half}, center + Vec2{half, -half}, center + Vec2{half, half},
          center + Vec2{-half, half}};
}

std::vector<Vec2> StraightThenBack(int pointsEachWay) {
  std::vector<Vec2> body;
  for (int i = 0; i < pointsEachWay; ++i) body.push_back({0.25f * static_cast<float>(i), 0});
  // Starts at the last point but one, so the turning point is not repeated: 8 points each way give
  // 15 in total.
  for (int i = pointsEachWay - 2; i >= 0; --i) body.push_back({0.25f * static_cast<float>(i), 0});
  return body;
}

// A straight line as a hand draws it: every sample off the line by a
// fraction of a pixel.
std::vector<Vec2> ShakyLine(int points, float shake) {
  std::vector<Vec2> body;
  // The offsets repeat as 0, +shake, -shake. Thirty points reach x = 29 * 0.21 = 6.09.
  for (int i = 0; i < points; ++i) body.push_back({0.21f * static_cast<float>(i), i % 3 == 1 ? shake : i % 3 == 2 ? -shake : 0});
  return body;
}

// Both outlines run counter-clockwise. kL has one inward corner, at (1, 1), and kU has two, at (2,
// 1) and (1, 1). One cut at each leaves 2 and 3 convex pieces, the bounds used below.
const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// Ground is solid where the windings of the paths add up to anything but 0. Two overlapping
// squares wound alike give 1 + 1 = 2 at (0.5, 0.5), which is filled; with one reversed, 1 - 1 = 0
// leaves a hole. The bow tie's lobes have windings +1 and -1, so both are solid. Cases that create
// slivers or stroke crossings get a looser missed fraction.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DecomposeRegionTest,
    ::testing::Values(
        RegionCase{"ClockwiseBox", {Reversed(Square({0, 0}, 1))}, {{0, 0}, {0.9f, -0.9f}}, {{1.1f, 0}}, 1e-6, 1},
        RegionCase{"ConcaveL", {kL}, {{0.5f, 1.5f}, {1.5f, 0.5f}}, {{1.5f, 1.5f}}, 1e-6, 2},
        RegionCase{"ConcaveU", {kU}, {{0.5f, 2.5f}, {2.5f, 2.5f}, {1.5f, 0.5f}}, {{1.5f, 2}}, 1e-6, 3},
        RegionCase{"Star", {Star(5, 2, 0.8f)}, {{0, 0}, {1.8f, 0}}, {{1.5f * std::cos(kPi / 5), 1.5f * std::sin(kPi / 5)}}},
        RegionCase{"BowTie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, {{0.3f, 1}, {1.7f, 1}}, {{1, 1.7f}, {1, 0.3f}}},
        RegionCase{"CollinearRuns", {WithCollinearRuns({{0, 0}, {3, 0}, {3, 1}, {0, 1}}, 0.01f)}, {{1.5f, 0.5f}}, {}, 1e-6, 1},
        RegionCase{"NearDuplicatePoints", {WithNearDuplicates(kL)}, {{0.5f, 1.5f}}, {{1.5f, 1.5f}}, 1e-4},
        RegionCase{"BoxWithSliverSpike", {{{0, 0}, {1, 0}, {1, 0.5f}, {3, 0.5f + 1e-5f}, {1, 0.5f + 2e-5f}, {1, 1}, {0, 1}}},
                   {{0.5f, 0.5f}}, {{2, 0.6f}}, 1e-4},
        // Several paths: the windings add up, so a hole or an empty overlap needs opposite windings.
        RegionCase{"OverlappingPaths", {Square({0, 0}, 1), Square({1, 1}, 1)}, {{0, 0}, {1.5f, 1.5f}, {0.5f, 0.5f}},
                   {{1.5f, -0.5f}}},
        RegionCase{"OverlapWoundOppositeIsEmpty", {Square({0, 0}, 1), Reversed(Square({1, 1}, 1))},
                   {{-0.5f, -0.5f}, {1.5f, 1.5f}}, {{0.5f, 0.5f}}},
        RegionCase{"HoleWoundTheOtherWay", {Square({0, 0}, 2), Reversed(Square({0, 0}, 1))}, {{1.5f, 0}, {0, -1.5f}},
                   {{0, 0}, {0.9f, 0.9f}}},
        RegionCase{"NestedSameWayIsSolid", {Square({0, 0}, 2), Square({0, 0}, 1)}, {{0, 0}, {1.5f, 0}}, {{2.1f, 0}}, 1e-6, 1},
        RegionCase{"TouchingAtACorner", {Square({0, 0}, 1), Square({2, 2}, 1)}, {{0.9f, 0.9f}, {1.1f, 1.1f}},
                   {{1.1f, 0.9f}, {0.9f, 1.1f}}},
        // A hole reaching its outer boundary pinches the region there.
        RegionCase{"HoleTouchingAnOuterEdge", {Square({0, 0}, 2), {{2, 0}, {0.5f, -0.8f}, {0.5f, 0.8f}}},
                   {{1.5f, 1.5f}, {-1, 0}, {1.9f, 0.3f}}, {{1, 0}}},
        RegionCase{"HoleTouchingAnOuterCorner", {Square({0, 0}, 2), {{2, 2}, {1, 0}, {0, 1}}},
                   {{-1, -1}, {1.9f, 1.5f}, {1.5f, 1.9f}}, {{1, 1}}},
        // Stroke outlines, which cross themselves wherever the stroke turns sharply or crosses its own path.
        RegionCase{"StrokeDoublingBackExactly", {StrokeOutline(StraightThenBack(8))}, {{0.5f, 0}, {0.5f, 0.09f}},
                   {{0.5f, 0.11f}, {-0.11f, 0}}, 1e-3},
        RegionCase{"StrokeClosingALoop", {StrokeOutline(Circle(40, 1.5f, 1.1f))}, {{1.5f, 0}, {0, 1.5f}},
                   {{0, 0}, {1, 0}, {0, 1.7f}}, 1e-3},
        RegionCase{"StrokeSpiralOverlappingItself", {StrokeOutline(Spiral(150, 0.12f))}, {{0.3f, 0}}, {{0, 0}}, 1e-3},
        // Shakes smaller than the tolerance are no corners: the whole line is one piece.
        RegionCase{"StrokeShakingALittle", {StrokeOutline(ShakyLine(30, 0.001f))}, {{3, 0}, {0.1f, 0.09f}},
                   {{3, 0.12f}, {-0.12f, 0}}, 1e-3, 1},
        RegionCase{"StrokeZigzag", {StrokeOutline({{0, 0}, {1, 0}, {0, 0.05f}, {1, 0.1f}, {0, 0.15f}, {1, 0.2f}})},
                   {{0.5f, 0.1f}}, {{1.3f, 0.1f}}, 1e-3}),
    [](const auto& info) { return info.param.name; });

// These cases carry no probe points, so they rest on the area comparison and the per-piece check.
// The seed is part of the name, which tells a failing run which walk to draw again.
std::vector<RegionCase> RandomStrokes() {
  std::vector<RegionCase> cases;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // Gentle strokes, and ones that turn back sharply and cross themselves.
    cases.push_back({"Gentle" + std::to_string(seed), {StrokeOutline(RandomWalk(seed, 80, 0.4f))}, {}, {}, 5e-4});
    // Wild walks may miss ten times the share of area that gentle ones may, 5e-3 against 5e-4.
    cases.push_back({"Wild" + std::to_string(seed), {StrokeOutline(RandomWalk(seed, 80, 3.0f))}, {}, {}, 5e-3});
  }
  return cases;
}

// The prefix has to differ from Shapes, because both instantiate the same suite. ValuesIn copies
// the vector, so passing a temporary is fine.
INSTANTIATE_TEST_SUITE_P(RandomWalks, DecomposeRegionTest, ::testing::ValuesIn(RandomStrokes()),
                         [](const auto& info) { return info.param.name; });

// The limit of 1.4 stays below a right angle, about 1.571 radians, which is what lets the test
// expect solid ground at the middle of each segment.
TEST(DecomposePathsTest, StrokeSegmentsAreSolidAndFarPointsAreNot) {
  // Turns below a right angle never fold a segment's cross-sections over
  // each other, so the ribbon is solid along the whole stroke, crossings too.
  const std::vector<Vec2> body = RandomWalk(7, 80, 1.4f);
  const std::vector<ConvexPiece> pieces = DecomposePaths({StrokeOutline(body)});
  for (const ConvexPiece& piece : pieces) ExpectSafeForBox2D(piece);
  for (std::size_t i = 0; i + 1 < body.size(); ++i) {
    const Vec2 middle = (body[i] + body[i + 1]) * 0.5f;
    EXPECT_TRUE(Covered(pieces, middle)) << "segment " << i;
  }
  // Without this, pieces that covered far too much would pass the loop above.
  EXPECT_FALSE(Covered(pieces, {100, 100}));
}

// NaN compares false with everything, so a check written as "reject if greater than the limit"
// would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Nothing here leaves an area worth a piece: the paths are too short, enclose nothing, are too
// small, hold unusable numbers or cancel out. The sliver is one 1e-5 grid step high, and the speck
// covers 4e-6. At 2e4 the coordinates would need 2e9 grid steps, and the path is refused.
TEST(DecomposePathsTest, DegenerateInputGivesNoPieces) {
  const std::vector<std::pair<const char*, Paths>> cases = {
      {"no paths", {}},
      {"an empty path", {{}}},
      {"two points", {{{0, 0}, {1, 1}}}},
      {"collinear", {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}}},
      {"one point thrice", {{{1, 1}, {1, 1}, {1, 1}}}},
      {"a segment there and back", {{{0, 0}, {1, 0}, {2, 0}, {1, 0}}}},
      {"a sliver", {{{0, 0}, {1, 0}, {0.5f, 1e-5f}}}},
      {"a speck", {Square({5, 5}, 1e-3f)}},
      {"NaN", {{{0, 0}, {1, 0}, {kNaN, 1}}}},
      {"infinity", {{{0, 0}, {kInf, 0}, {0, 1}}}},
      {"beyond the grid", {{{0, 0}, {2e4f, 0}, {0, 2e4f}}}},
      {"a box swallowed by its reverse", {Square({0, 0}, 1), Reversed(Square({0, 0}, 1))}},
  };
  for (const auto& [name, paths] : cases) EXPECT_THAT(DecomposePaths(paths), ::testing::IsEmpty()) << name;
}

// The good square sits between a path with a NaN and one with two points, so a bad path must be
// skipped by itself, whether it comes before or after. What remains is one piece with the full
// area, 2 * 2 = 4.
TEST(DecomposePathsTest, UnusablePathsDoNotSpoilTheOthers) {
  const std::vector<ConvexPiece> pieces = DecomposePaths({{{kNaN, 0}, {1, 0}, {0, 1}}, Square({0, 0}, 1), {{0, 0}, {1, 1}}});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(AreaOf(pieces[0].points), 4.0, 1e-6);
}

}  // namespace
}  // namespace ideora::testing
