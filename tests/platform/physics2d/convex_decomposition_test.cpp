// Convex pieces for Box2D: every piece goes through a real b2PolygonShape::Set
// (assertions on, so an unsafe piece aborts this binary), and the pieces
// together must cover the non-zero fill of the outlines, without overlap.
#include "platform/physics2d/convex_decomposition.h"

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

using Paths = std::vector<std::vector<Vec2>>;

// A stroke's outline from its body points: each cross-section perpendicular
// to the segment toward the next point (the last reuses the last segment's),
// down one side and back along the other.
std::vector<Vec2> StrokeOutline(const std::vector<Vec2>& body, float width = 0.2f) {
  std::deque<Vec2> outline;
  float angle = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (i + 1 < body.size()) angle = std::atan2(body[i].y - body[i + 1].y, body[i].x - body[i + 1].x) + 1.5707964f;
    const Vec2 offset{0.5f * width * std::cos(angle), 0.5f * width * std::sin(angle)};
    outline.push_back(body[i] + offset);
    outline.push_front(body[i] - offset);
  }
  return {outline.begin(), outline.end()};
}

// Samples a little over 0.2 apart, turning by up to `maxTurn` radians each.
std::vector<Vec2> RandomWalk(unsigned seed, int points, float maxTurn) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> turn(-maxTurn, maxTurn), step(0.201f, 0.35f);
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0;
  for (int i = 1; i < points; ++i) {
    heading += turn(rng);
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * step(rng));
  }
  return body;
}

// Rings closer together than the stroke's width, so the ribbon overlaps itself.
std::vector<Vec2> Spiral(int points, float pitch) {
  std::vector<Vec2> body;
  float angle = 0;
  for (int i = 0; i < points; ++i) {
    const float radius = 0.3f + pitch * angle / (2 * kPi);
    body.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    angle += 0.21f / radius;
  }
  return body;
}

std::vector<Vec2> Circle(int points, float radius, float turns = 1) {
  std::vector<Vec2> body;
  for (int i = 0; i < points; ++i) {
    const float a = 2 * kPi * turns * static_cast<float>(i) / static_cast<float>(points);
    body.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return body;
}

std::vector<Vec2> Reversed(std::vector<Vec2> v) {
  std::reverse(v.begin(), v.end());
  return v;
}

// --- The oracle: Clipper on a finer grid than the decomposition's. ---

constexpr double kOracleScale = 1e6;

ClipperLib::Path ToOracle(const std::vector<Vec2>& path) {
  ClipperLib::Path out;
  for (Vec2 p : path) out.emplace_back(std::llround(p.x * kOracleScale), std::llround(p.y * kOracleScale));
  return out;
}

ClipperLib::Paths Combine(const ClipperLib::Paths& a, const ClipperLib::Paths& b, ClipperLib::ClipType type) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(a, ClipperLib::ptSubject, true);
  if (!b.empty()) clipper.AddPaths(b, ClipperLib::ptClip, true);
  ClipperLib::Paths out;
  clipper.Execute(type, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return out;
}

double AreaOf(const ClipperLib::Paths& paths) {
  double area = 0;
  for (const auto& p : paths) area += ClipperLib::Area(p);
  return area / (kOracleScale * kOracleScale);
}

double AreaOf(const std::vector<Vec2>& polygon) {
  double twice = 0;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    twice += static_cast<double>(polygon[j].x) * polygon[i].y - static_cast<double>(polygon[i].x) * polygon[j].y;
  return twice / 2;
}

double Perimeter(const Paths& paths) {
  double length = 0;
  for (const auto& path : paths)
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) length += Distance(path[i], path[j]);
  return length;
}

// --- Checks on the pieces themselves. ---

b2PolygonShape ToBox2D(const ConvexPiece& piece) {
  b2Vec2 vertices[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < piece.points.size(); ++i) vertices[i] = {piece.points[i].x, piece.points[i].y};
  b2PolygonShape shape;
  shape.Set(vertices, static_cast<int32>(piece.points.size()));  // aborts on an unsafe piece
  b2MassData mass;
  shape.ComputeMass(&mass, 1);  // what CreateFixture does next; it asserts on slivers too
  return shape;
}

void ExpectSafeForBox2D(const ConvexPiece& piece) {
  const auto& p = piece.points;
  ASSERT_GE(p.size(), 3u);
  ASSERT_LE(p.size(), kMaxPieceVertices);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    EXPECT_GT(Cross(b - a, c - b), 0) << "corner " << (i + 1) % p.size() << " does not turn left";
    for (std::size_t j = i + 1; j < p.size(); ++j) EXPECT_GE(Distance(p[i], p[j]), kMinPieceVertexSpacing);
  }
  EXPECT_GE(AreaOf(p), kMinPieceArea);
  // Box2D keeps every point only when none is welded and none is off the hull.
  EXPECT_EQ(ToBox2D(piece).m_count, static_cast<int32>(p.size()));
}

bool Covered(const std::vector<ConvexPiece>& pieces, Vec2 point) {
  b2Transform identity;
  identity.SetIdentity();
  return std::any_of(pieces.begin(), pieces.end(),
                     [&](const ConvexPiece& piece) { return ToBox2D(piece).TestPoint(identity, {point.x, point.y}); });
}

struct RegionCase {
  std::string name;
  Paths paths;
  std::vector<Vec2> inside, outside;
  double maxMissedFraction = 1e-6;  // of the region's area, missed or exceeded by dropped slivers
  std::size_t maxPieces = 0;        // 0: no bound
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class DecomposeRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DecomposeRegionTest, PiecesAreSafeAndCoverTheFilledRegion) {
  const RegionCase& c = GetParam();
  const std::vector<ConvexPiece> pieces = DecomposePaths(c.paths);
  ASSERT_FALSE(pieces.empty());
  for (const ConvexPiece& piece : pieces) ExpectSafeForBox2D(piece);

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
  const double mismatch = AreaOf(Combine(region, covered, ClipperLib::ctXor));
  // Besides dropped slivers, the decomposition's 10 micrometre grid and its
  // straightening of bends below kOutlineTolerance move the boundary a little.
  const double rounding = (1e-5 + kOutlineTolerance) * Perimeter(c.paths);
  EXPECT_LE(mismatch, c.maxMissedFraction * regionArea + rounding) << "region " << regionArea << ", covered " << coveredArea;
  EXPECT_NEAR(pieceAreas, coveredArea, 1e-6 * regionArea + 1e-6) << "pieces overlap";
  if (c.maxPieces) {
    EXPECT_LE(pieces.size(), c.maxPieces);
  }

  for (Vec2 p : c.inside) EXPECT_TRUE(Covered(pieces, p)) << "(" << p.x << ", " << p.y << ") should be solid";
  for (Vec2 p : c.outside) EXPECT_FALSE(Covered(pieces, p)) << "(" << p.x << ", " << p.y << ") should be empty";
}

std::vector<Vec2> Star(int tips, float outer, float inner) {
  std::vector<Vec2> star;
  for (int i = 0; i < 2 * tips; ++i) {
    const float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
    const float r = i % 2 ? inner : outer;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return star;
}

std::vector<Vec2> WithCollinearRuns(const std::vector<Vec2>& corners, float step) {
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const int steps = static_cast<int>(Distance(a, b) / step);
    for (int s = 0; s < steps; ++s) out.push_back(a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps)));
  }
  return out;
}

std::vector<Vec2> WithNearDuplicates(const std::vector<Vec2>& corners) {
  std::vector<Vec2> out;
  for (Vec2 p : corners) {
    out.push_back(p);
    out.push_back(p + Vec2{1e-4f, -2e-4f});
    out.push_back(p);
  }
  return out;
}

std::vector<Vec2> Square(Vec2 center, float half) {
  return {center + Vec2{-half, -half}, center + Vec2{half, -half}, center + Vec2{half, half},
          center + Vec2{-half, half}};
}

std::vector<Vec2> StraightThenBack(int pointsEachWay) {
  std::vector<Vec2> body;
  for (int i = 0; i < pointsEachWay; ++i) body.push_back({0.25f * static_cast<float>(i), 0});
  for (int i = pointsEachWay - 2; i >= 0; --i) body.push_back({0.25f * static_cast<float>(i), 0});
  return body;
}

// A straight line as a hand draws it: every sample off the line by a
// fraction of a pixel.
std::vector<Vec2> ShakyLine(int points, float shake) {
  std::vector<Vec2> body;
  for (int i = 0; i < points; ++i) body.push_back({0.21f * static_cast<float>(i), i % 3 == 1 ? shake : i % 3 == 2 ? -shake : 0});
  return body;
}

const std::vector<Vec2> kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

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

std::vector<RegionCase> RandomStrokes() {
  std::vector<RegionCase> cases;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    // Gentle strokes, and ones that turn back sharply and cross themselves.
    cases.push_back({"Gentle" + std::to_string(seed), {StrokeOutline(RandomWalk(seed, 80, 0.4f))}, {}, {}, 5e-4});
    cases.push_back({"Wild" + std::to_string(seed), {StrokeOutline(RandomWalk(seed, 80, 3.0f))}, {}, {}, 5e-3});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RandomWalks, DecomposeRegionTest, ::testing::ValuesIn(RandomStrokes()),
                         [](const auto& info) { return info.param.name; });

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
  EXPECT_FALSE(Covered(pieces, {100, 100}));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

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

TEST(DecomposePathsTest, UnusablePathsDoNotSpoilTheOthers) {
  const std::vector<ConvexPiece> pieces = DecomposePaths({{{kNaN, 0}, {1, 0}, {0, 1}}, Square({0, 0}, 1), {{0, 0}, {1, 1}}});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(AreaOf(pieces[0].points), 4.0, 1e-6);
}

}  // namespace
}  // namespace ideora::testing
