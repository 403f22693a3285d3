#include "platform/render/triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ideora {
namespace {

float Area(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += Cross(p[j], p[i]);
  return std::abs(twice) / 2;
}

bool InsidePolygon(Vec2 q, const std::vector<Vec2>& p) {
  bool inside = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      inside = !inside;
  }
  return inside;
}

std::vector<Vec2> Star() {
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * kPi / 5, radius = i % 2 ? 1.0f : 3.0f;
    star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return star;
}

std::vector<Vec2> Reversed(std::vector<Vec2> p) {
  std::reverse(p.begin(), p.end());
  return p;
}

struct Outline {
  const char* name;
  std::vector<Vec2> points;
};

class TriangulateOutline : public testing::TestWithParam<Outline> {};

INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateOutline,
    testing::Values(
        Outline{"Square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        Outline{"LShape", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}},
        Outline{"StarCounterClockwise", Star()},
        Outline{"StarClockwise", Reversed(Star())},
        // A comb: deep notches whose tips block most candidate ears.
        Outline{"Comb", {{0, 0}, {7, 0}, {7, 5}, {6, 5}, {6, 1}, {5, 1}, {5, 5}, {4, 5},
                         {4, 1}, {3, 1}, {3, 5}, {2, 5}, {2, 1}, {1, 1}, {1, 5}, {0, 5}}},
        // Midpoints on edges and a repeated point: no sliver triangles.
        Outline{"FlatCornersAndRepeats",
                {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {4, 4}, {0, 4}, {0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TriangulateOutline, CoversTheOutlineExactlyOnce) {
  const std::vector<Vec2>& p = GetParam().points;
  std::vector<Triangle> triangles;
  TriangulatePolygon(p, triangles);
  EXPECT_LE(triangles.size(), p.size() - 2);
  float covered = 0;
  for (const Triangle& t : triangles) {
    const Vec2 a = p[t[0]], b = p[t[1]], c = p[t[2]];
    const float area = std::abs(Cross(b - a, c - a)) / 2;
    EXPECT_GT(area, 0) << "degenerate triangle";
    covered += area;
    // A triangle that strays outside a concave outline shows up here.
    EXPECT_TRUE(InsidePolygon((a + b + c) / 3, p));
  }
  // Equal areas with every piece inside means no overlaps and no holes.
  EXPECT_NEAR(covered, Area(p), 1e-4f * Area(p));
}

TEST(Triangulate, TooFewPointsGiveNothing) {
  std::vector<Triangle> triangles;
  TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}, triangles);
  TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, triangles);  // a line
  EXPECT_TRUE(triangles.empty());
}

TEST(Triangulate, SelfIntersectingOutlineIsStillDrawn) {
  // A bow tie has no proper ears; dropping it would leave the shape invisible.
  const std::vector<Vec2> bowTie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  std::vector<Triangle> triangles;
  TriangulatePolygon(bowTie, triangles);
  EXPECT_FALSE(triangles.empty());
}

}  // namespace
}  // namespace ideora
