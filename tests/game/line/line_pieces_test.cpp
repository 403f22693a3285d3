// The thin pieces of a drawn line: a true half-width across every segment
// whatever its direction, and the quad and release forms in segment order.
#include <gmock/gmock.h>

#include <cmath>

#include "game/line/line_pieces.h"
#include "game/line/line_points.h"

namespace ideora::testing {
namespace {

using line::kPieceHalfWidth;

// An absolute tolerance, which suits the small coordinates used here.
constexpr float kTol = 1e-5f;

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
}

TEST(LinePiecesTest, OffsetIsPerpendicularAndHalfTheWidthInEveryDirection) {
  // On a 45 degree diagonal both components of an offset of length h have the size h / sqrt(2),
  // which is r.
  const float h = kPieceHalfWidth, r = kPieceHalfWidth / std::sqrt(2.0f);
  struct Case {
    const char* name;
    Vec2 from, to, offset;
  };
  // For slanted segments the offset is (dy, -dx) scaled to length h: the shallow one has d = (8,
  // 0.5), so it gives (0.5, -8) / sqrt(64.25) * h. Axis-parallel segments get the positive offset
  // whichever way they run, and a zero-length one is treated like a vertical.
  const Case cases[] = {
      {"vertical up", {0, 0}, {0, 1}, {h, 0}},
      {"vertical down", {2, 3}, {2, -1}, {h, 0}},
      {"horizontal right", {0, 0}, {1, 0}, {0, h}},
      {"horizontal left", {1, 5}, {-3, 5}, {0, h}},
      {"diagonal up-right", {0, 0}, {1, 1}, {r, -r}},
      {"diagonal up-left", {0, 0}, {-1, 1}, {r, r}},
      {"long shallow", {-4, 0}, {4, 0.5f}, {0.5f / std::sqrt(64.25f) * h, -8 / std::sqrt(64.25f) * h}},
      {"zero length", {1, 1}, {1, 1}, {h, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 d = line::PieceOffset(c.from, c.to);
    ExpectNear(d, c.offset);
    EXPECT_NEAR(Length(d), h, kTol);
    // A zero-length segment has no direction to be perpendicular to; only its offset's length
    // matters.
    if (c.from != c.to) {
      EXPECT_NEAR(Dot(d, c.to - c.from), 0, kTol);
    }
  }
}

// The expected pieces, built from the points and their offsets by hand.
struct Forms {
  Paths quad, release;
};

// Takes its offsets from PieceOffset, which the test above checks by value, so a failure here
// points at the layout or order of the pieces.
Forms Expected(const std::vector<Vec2>& p) {
  Forms f;
  // Written as j + 1 < size because size - 1 would wrap round for an empty list.
  for (size_t j = 0; j + 1 < p.size(); ++j) {
    const Vec2 d = line::PieceOffset(p[j], p[j + 1]);
    // The corners go round the outline without crossing: from (0, 0) to (1, 0) with d = (0, h)
    // they are (0, -h), (1, -h), (1, h), (0, h).
    const std::vector<Vec2> quad{p[j] - d, p[j + 1] - d, p[j + 1] + d, p[j] + d};
    f.quad.push_back(quad);
    // The first-segment test comes first, so a line of two points, whose only segment is also its
    // last, gets just this opening triangle.
    if (j == 0) f.release.push_back({p[0], p[1] - d, p[1] + d});
    else if (j + 2 == p.size()) f.release.push_back({p[j] - d, p[j + 1], p[j] + d});
    else f.release.push_back(quad);
  }
  return f;
}

void ExpectPaths(const Paths& actual, const Paths& expected) {
  // The size assertions return from this helper before the loops can index past the end of the
  // shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t j = 0; j < actual.size(); ++j) {
    SCOPED_TRACE("path " + std::to_string(j));
    ASSERT_EQ(actual[j].size(), expected[j].size());
    for (size_t k = 0; k < actual[j].size(); ++k) ExpectNear(actual[j][k], expected[j][k]);
  }
}

TEST(LinePiecesTest, QuadAndReleaseFormsForTwoThreeAndFivePoints) {
  struct Case {
    std::vector<Vec2> points;
    std::vector<size_t> releaseSizes;  // triangle ends, quads between
  };
  const Case cases[] = {
      {{{0, 0}, {1, 0}}, {3}},
      {{{0, 0}, {1, 1}, {2, 1}}, {3, 3}},
      {{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {2, 0}}, {3, 4, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points.size()) + " points");
    const Forms f = Expected(c.points);
    const Paths quad = line::QuadPieces(c.points), release = line::ReleasePieces(c.points);
    ExpectPaths(quad, f.quad);
    ExpectPaths(release, f.release);
    std::vector<size_t> sizes;
    for (const auto& path : release) sizes.push_back(path.size());
    EXPECT_EQ(sizes, c.releaseSizes);
    for (const auto& path : quad) EXPECT_EQ(path.size(), 4u);
  }
  // The first triangle starts on the first point, the last one ends on the last.
  const std::vector<Vec2> five{{0, 0}, {0, 1}, {1, 2}, {2, 2}, {2, 0}};
  const Paths release = line::ReleasePieces(five);
  // Compared exactly, since a triangle's tip is the drawn point itself with no offset added. The
  // tip is corner 0 in the first piece and corner 1 in the last.
  EXPECT_EQ(release.front()[0], five.front());
  EXPECT_EQ(release.back()[1], five.back());
}

TEST(LinePiecesTest, FewerThanTwoPointsGiveNoPieces) {
  EXPECT_TRUE(line::QuadPieces({}).empty());
  EXPECT_TRUE(line::ReleasePieces({{1, 2}}).empty());
}

TEST(LinePointsTest, KnowsItsPointsByExactValueAndForgetsThemWhenCleared) {
  line::LinePoints points;
  points.Add({1, 2, 0});
  points.Add({0.0f, 3, 0});
  EXPECT_TRUE(points.Contains({1, 2, 0}));
  EXPECT_TRUE(points.Contains({-0.0f, 3, 0})) << "-0 equals +0";
  // The very next float above 2 already counts as a different point, so the lookup has no
  // tolerance.
  EXPECT_FALSE(points.Contains({1, std::nextafter(2.0f, 3.0f), 0}));
  EXPECT_FALSE(points.Contains({1, 2, 1}));
  points.Clear();
  EXPECT_FALSE(points.Contains({1, 2, 0}));
  EXPECT_EQ(points.size(), 0u);
}

}  // namespace
}  // namespace ideora::testing
