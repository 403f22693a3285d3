#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ideora {
namespace {

float CoveredArea(const Mesh& mesh) {
  float total = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[mesh.indices[i]].position;
    const Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
    total += std::abs(Cross(b - a, c - a)) / 2;
  }
  return total;
}

TEST(CircleSegments, ChordsStayWithinAFifthOfAPixel) {
  for (float radius : {1.0f, 4.0f, 20.0f, 150.0f, 600.0f}) {
    const int n = CircleSegments(radius);
    const float sagitta = radius * (1 - std::cos(kPi / static_cast<float>(n)));
    EXPECT_LE(sagitta, 0.2f + 1e-4f) << "radius " << radius;
    EXPECT_GE(n, 8);
  }
  EXPECT_LT(CircleSegments(2), CircleSegments(200));
}

struct StrokeCase {
  const char* name;
  std::vector<Vec2> points;
  float widthStart, widthEnd;
  float exactArea;  // of the ideal shape with true round caps and joins
};

// Chords stay within 0.2 px of each arc, so the mesh may fall short of the
// ideal by that much along every arc's length: at most a circle of caps
// plus a half circle of join, for these strokes.
constexpr float ArcShortfall(float radius, float arcTurns) { return 0.2f * arcTurns * 2 * kPi * radius; }

constexpr float kR = 20;  // half width of the even strokes
// Two legs of 200 px meeting at `turn` radians: both bodies, a full circle of
// caps, the outer wedge, less the kite where the insides would overlap.
float JointArea(float turn) {
  return 2 * kR * 400 + kPi * kR * kR + turn / 2 * kR * kR - kR * kR * std::tan(turn / 2);
}

class StrokeArea : public testing::TestWithParam<StrokeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeArea,
    testing::Values(
        StrokeCase{"Straight", {{0, 0}, {300, 0}}, 2 * kR, 2 * kR, 2 * kR * 300 + kPi * kR * kR},
        StrokeCase{"StraightWithInnerPoints", {{0, 0}, {100, 0}, {100, 0}, {300, 0}}, 2 * kR,
                   2 * kR, 2 * kR * 300 + kPi * kR * kR},
        StrokeCase{"RightAngleLeft", {{0, 0}, {200, 0}, {200, 200}}, 2 * kR, 2 * kR,
                   JointArea(kPi / 2)},
        StrokeCase{"RightAngleRight", {{0, 0}, {200, 0}, {200, -200}}, 2 * kR, 2 * kR,
                   JointArea(kPi / 2)},
        StrokeCase{"SharpTurn",
                   {{0, 0}, {200, 0}, {200 - 200 * std::cos(0.5f), 200 * std::sin(0.5f)}},
                   2 * kR, 2 * kR, JointArea(kPi - 0.5f)},
        // Width 40 to 10: a trapezoid body and half discs of radius 20 and 5.
        StrokeCase{"Tapered", {{0, 0}, {300, 0}}, 40, 10,
                   (40 + 10) / 2.0f * 300 + kPi * (400 + 25) / 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The covered area counts every triangle: an overlap would darken a
// translucent stroke and shows up as extra area, a missing join as less.
TEST_P(StrokeArea, CoversTheShapeOnce) {
  Mesh mesh;
  AppendStroke(mesh, GetParam().points, GetParam().widthStart, GetParam().widthEnd, Color::White(),
               Color::White());
  const float covered = CoveredArea(mesh);
  EXPECT_LE(covered, GetParam().exactArea + 0.01f);
  EXPECT_GE(covered, GetParam().exactArea - ArcShortfall(kR, 1.5f));
}

TEST(StrokeMesh, ColourAndWidthFollowLengthNotPointCount) {
  // Three points crowd the first tenth of the line: the middle of the
  // length must still be half way between the end colours.
  const std::vector<Vec2> points{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {300, 0}};
  Mesh mesh;
  AppendStroke(mesh, points, 10, 30, {1, 0, 0, 1}, {0, 0, 1, 1});
  bool sawThirtyPx = false;
  for (const MeshVertex& v : mesh.vertices) {
    const float t = v.position.x / 300;  // length fraction along the line
    if (v.position.x < 0 || v.position.x > 300) continue;  // cap points
    EXPECT_NEAR(v.color.r, 1 - t, 1e-4f) << "at x " << v.position.x;
    EXPECT_NEAR(v.color.b, t, 1e-4f) << "at x " << v.position.x;
    // Half the width at this length, if the vertex is an edge vertex.
    const float half = (10 + 20 * t) / 2;
    EXPECT_TRUE(std::abs(v.position.y) < 1e-3f || std::abs(std::abs(v.position.y) - half) < 1e-3f)
        << "at x " << v.position.x << " y " << v.position.y;
    sawThirtyPx = sawThirtyPx || std::abs(v.position.y - 15) < 1e-3f;
  }
  EXPECT_TRUE(sawThirtyPx);
}

TEST(StrokeMesh, OnePointOrPointsInOnePlaceDrawADot) {
  for (const std::vector<Vec2>& points :
       {std::vector<Vec2>{{5, 5}}, std::vector<Vec2>{{5, 5}, {5, 5}, {5, 5}}}) {
    Mesh mesh;
    AppendStroke(mesh, points, 20, 2, Color::White(), Color::White());
    EXPECT_LE(CoveredArea(mesh), kPi * 100);
    EXPECT_GE(CoveredArea(mesh), kPi * 100 - ArcShortfall(10, 1));
  }
  Mesh none;
  AppendStroke(none, {}, 20, 20, Color::White(), Color::White());
  EXPECT_TRUE(none.indices.empty());
}

TEST(RingMesh, CoversTheAnnulus) {
  Mesh mesh;
  AppendRing(mesh, {0, 0}, 50, 10, Color::White());
  const float exact = kPi * (55 * 55 - 45 * 45);
  EXPECT_NEAR(CoveredArea(mesh), exact, ArcShortfall(55, 1) + ArcShortfall(45, 1));
  Mesh solid;  // wider than it is round: the hole closes up
  AppendRing(solid, {0, 0}, 5, 20, Color::White());
  EXPECT_LE(CoveredArea(solid), kPi * 225);
  EXPECT_GE(CoveredArea(solid), kPi * 225 - ArcShortfall(15, 1));
}

}  // namespace
}  // namespace ideora
