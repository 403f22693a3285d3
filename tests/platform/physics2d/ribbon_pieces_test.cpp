// Pieces of an outline read as a ribbon: safe for Box2D, covering the
// outline's fill (overlaps allowed), few, and the same whether built at once
// or sample by sample.
#include "platform/physics2d/ribbon_pieces.h"

#include <gmock/gmock.h>

#include <string>

#include "tests/support/convex_pieces_oracle.h"

namespace ideora::testing {
namespace {

struct StrokeCase {
  std::string name;
  std::vector<Vec2> body;
  double maxMismatch;     // of the fill's area, besides the tolerance along the boundary
  std::size_t maxPieces;  // 0: no bound
};

void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

// Straight legs of four samples, turning by `turn` radians between legs.
std::vector<Vec2> Legs(int legs, float turn) {
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0.3f;
  for (int i = 1; i <= 4 * legs; ++i) {
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * 0.21f);
    if (i % 4 == 0) heading += turn;
  }
  return body;
}

std::vector<StrokeCase> Strokes() {
  std::vector<StrokeCase> cases = {
      {"Straight", {{0, 0}, {0.3f, 0}, {0.6f, 0}, {0.9f, 0}, {1.2f, 0}}, 1e-6, 1},
      // Curves and overlaps: no more pieces than quads between cross-sections.
      {"ClosingALoop", Circle(40, 1.5f, 1.1f), 1e-3, 39},
      {"SpiralOverlappingItself", Spiral(150, 0.12f), 1e-3, 149},
      {"Zigzag", {{0, 0}, {1, 0}, {0, 0.05f}, {1, 0.1f}, {0, 0.15f}, {1, 0.2f}}, 1e-2, 0},
      // The inner corner of a sharp turn bends one corner of a quad in:
      // its two halves join the legs, one piece a leg and one a turn; past
      // a right angle the turn may leave only a sliver along the outer side,
      // under a pixel wide, which is left out.
      {"SharpTurns", Legs(5, 2.0f), 1e-6, 5},
      {"RightAngles", Legs(5, -1.5708f), 1e-6, 9},
  };
  for (unsigned seed = 1; seed <= 8; ++seed) {
    cases.push_back({"Gentle" + std::to_string(seed), RandomWalk(seed, 80, 0.4f), 1e-4, 79});
    // Sharp turns twist quads; the pieces may then fill a little more than
    // the fill where a twisted turn's outer lobe lies under another pass.
    cases.push_back({"Wild" + std::to_string(seed), RandomWalk(seed, 80, 3.0f), 1e-2, 0});
  }
  return cases;
}

class RibbonStrokeTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(RibbonStrokeTest, PiecesAreSafeAndCoverTheOutlinesFill) {
  const StrokeCase& c = GetParam();
  const std::vector<Vec2> outline = StrokeOutline(c.body);
  RibbonDecomposition ribbon;
  ASSERT_NE(ribbon.Decompose(outline), RibbonDecomposition::kNotARibbon);
  const std::vector<ConvexPiece>& pieces = ribbon.pieces();
  ASSERT_FALSE(pieces.empty());
  for (const ConvexPiece& piece : pieces) ExpectSafeForBox2D(piece);

  ClipperLib::Paths covered;
  for (const ConvexPiece& piece : pieces) covered.push_back(ToOracle(piece.points));
  const ClipperLib::Paths region = Combine({ToOracle(outline)}, {}, ClipperLib::ctUnion);
  const double regionArea = AreaOf(region);
  const double mismatch = AreaOf(Combine(region, Combine(covered, {}, ClipperLib::ctUnion), ClipperLib::ctXor));
  const double alongBoundary = (1e-5 + kOutlineTolerance) * Perimeter({outline});
  EXPECT_LE(mismatch, c.maxMismatch * regionArea + alongBoundary) << "fill " << regionArea;
  if (c.maxPieces) {
    EXPECT_LE(pieces.size(), c.maxPieces);
  }
}

TEST_P(RibbonStrokeTest, GrowingSampleBySampleGivesWhatBuildingAtOnceGives) {
  const StrokeCase& c = GetParam();
  RibbonDecomposition growing;
  for (std::size_t n = 2; n <= c.body.size(); ++n) {
    const std::vector<Vec2> outline = StrokeOutline({c.body.begin(), c.body.begin() + static_cast<std::ptrdiff_t>(n)});
    const std::size_t unchanged = growing.Decompose(outline);
    RibbonDecomposition fresh;
    ASSERT_EQ(fresh.Decompose(outline) == RibbonDecomposition::kNotARibbon,
              unchanged == RibbonDecomposition::kNotARibbon) << "after " << n << " points";
    if (unchanged == RibbonDecomposition::kNotARibbon) continue;
    ASSERT_EQ(growing.pieces().size(), fresh.pieces().size()) << "after " << n << " points";
    for (std::size_t i = 0; i < fresh.pieces().size(); ++i)
      ASSERT_EQ(growing.pieces()[i].points, fresh.pieces()[i].points) << "piece " << i << " after " << n << " points";
    EXPECT_LE(unchanged, fresh.pieces().size());
  }
}

INSTANTIATE_TEST_SUITE_P(Strokes, RibbonStrokeTest, ::testing::ValuesIn(Strokes()),
                         [](const auto& info) { return info.param.name; });

TEST(RibbonDecompositionTest, AStraightStrokeIsOnePieceAndAnArcOneAQuad) {
  std::vector<Vec2> line, arc;
  for (int i = 0; i < 30; ++i) line.push_back({0.21f * static_cast<float>(i), 0});
  for (int i = 0; i < 12; ++i) arc.push_back({2 * std::cos(0.2f * static_cast<float>(i)), 2 * std::sin(0.2f * static_cast<float>(i))});
  RibbonDecomposition ribbon;
  ribbon.Decompose(StrokeOutline(line));
  EXPECT_EQ(ribbon.pieces().size(), 1u);
  ribbon.Decompose(StrokeOutline(arc));
  EXPECT_EQ(ribbon.pieces().size(), arc.size() - 1);
}

// The region `paths` fill, grown (or shrunk, when `by` < 0) by `by` units.
ClipperLib::Paths Offset(const ClipperLib::Paths& paths, double by) {
  ClipperLib::ClipperOffset offset;
  offset.AddPaths(paths, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  offset.ArcTolerance = 1e-4 * kOracleScale;
  ClipperLib::Paths out;
  offset.Execute(out, by * kOracleScale);
  return out;
}

// Strokes as a hand draws them: every piece stays within a pixel of the
// outline, in and out, and a line straight but for its shake is one piece.
TEST(RibbonDecompositionTest, PiecesStayWithinAPixelOfTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> body;
    std::size_t maxPieces;  // 0: no bound
  };
  std::vector<Vec2> shaky;
  for (int i = 0; i < 20; ++i) shaky.push_back({0.21f * static_cast<float>(i), i % 2 ? 0.004f : -0.004f});
  std::vector<Case> cases = {{"ShakyLine", shaky, 1}, {"SharpTurns", Legs(5, 2.0f), 5}, {"RightAngles", Legs(5, -1.5708f), 9},
                             {"BluntTurns", Legs(5, 1.0f), 0}, {"HairpinTurns", Legs(5, -2.8f), 0}};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    cases.push_back({"Gentle", RandomWalk(seed, 80, 0.4f), 0});
    cases.push_back({"Arc", RandomWalk(seed, 40, 0.1f), 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec2> outline = StrokeOutline(c.body);
    RibbonDecomposition ribbon;
    ASSERT_NE(ribbon.Decompose(outline), RibbonDecomposition::kNotARibbon);
    ClipperLib::Paths pieces;
    for (const ConvexPiece& piece : ribbon.pieces()) pieces.push_back(ToOracle(piece.points));
    const ClipperLib::Paths covered = Combine(pieces, {}, ClipperLib::ctUnion);
    const ClipperLib::Paths region = Combine({ToOracle(outline)}, {}, ClipperLib::ctUnion);
    const double slack = 1.0 / 80 + 2e-4;  // a pixel; beyond, the oracle's rounding, arcs and the cleaning's grid
    // Nothing solid farther out than the tolerance, nothing left open farther in.
    EXPECT_LT(AreaOf(Combine(covered, Offset(region, slack), ClipperLib::ctDifference)), 1e-9);
    EXPECT_LT(AreaOf(Combine(Offset(region, -slack), covered, ClipperLib::ctDifference)), 1e-9);
    if (c.maxPieces) {
      EXPECT_LE(ribbon.pieces().size(), c.maxPieces);
    }
  }
}

TEST(RibbonDecompositionTest, AGrowingStrokeKeepsAllButItsLastPieces) {
  std::vector<Vec2> arc;
  for (int i = 0; i < 60; ++i) arc.push_back({3 * std::cos(0.07f * static_cast<float>(i)), 3 * std::sin(0.07f * static_cast<float>(i))});
  RibbonDecomposition ribbon;
  ribbon.Decompose(StrokeOutline({arc.begin(), arc.end() - 1}));
  const std::size_t before = ribbon.pieces().size();
  const std::size_t unchanged = ribbon.Decompose(StrokeOutline(arc));
  EXPECT_GE(unchanged + 4, before);
  EXPECT_GT(ribbon.pieces().size(), unchanged);
}

TEST(RibbonDecompositionTest, SmallPolygonsOfAnyShapeAreCoveredExactly) {
  // Star-shaped rings of 6 to 20 corners: their quads between point j and
  // point 2m - 1 - j overlap and cancel in every way, so a part decomposed
  // on its own can wind against the rest; then the ring must come back
  // whole rather than as pieces that fill what the rest cancels.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> radius(0.5f, 2.5f);
  for (int n = 0; n < 3000; ++n) {
    std::vector<Vec2> ring;
    const int corners = 6 + 2 * (n % 8);
    for (int i = 0; i < corners; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
      const float r = radius(rng);
      ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    RibbonDecomposition ribbon;
    if (ribbon.Decompose(ring) == RibbonDecomposition::kNotARibbon) continue;  // decomposed whole by the collider
    ClipperLib::Paths covered;
    for (const ConvexPiece& piece : ribbon.pieces()) covered.push_back(ToOracle(piece.points));
    const ClipperLib::Paths region = Combine({ToOracle(ring)}, {}, ClipperLib::ctUnion);
    const double mismatch = AreaOf(Combine(region, Combine(covered, {}, ClipperLib::ctUnion), ClipperLib::ctXor));
    ASSERT_LE(mismatch, 1e-3 * AreaOf(region) + (1e-5 + kOutlineTolerance) * Perimeter({ring})) << "polygon " << n;
  }
}

TEST(RibbonDecompositionTest, OtherPathsAreNoRibbon) {
  RibbonDecomposition ribbon;
  EXPECT_EQ(ribbon.Decompose({{0, 0}, {1, 0}, {0, 1}}), RibbonDecomposition::kNotARibbon);
  EXPECT_EQ(ribbon.Decompose({}), RibbonDecomposition::kNotARibbon);
  EXPECT_TRUE(ribbon.pieces().empty());
  // An L of six corners is a ribbon whose quads are not convex: decomposed exactly.
  ribbon.Decompose({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_FALSE(Covered(ribbon.pieces(), {1.5f, 1.5f}));
  EXPECT_TRUE(Covered(ribbon.pieces(), {0.5f, 1.5f}));
  EXPECT_TRUE(Covered(ribbon.pieces(), {1.5f, 0.5f}));
}

}  // namespace
}  // namespace ideora::testing

