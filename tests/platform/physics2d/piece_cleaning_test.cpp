// The gate in front of b2PolygonShape::Set, fed the nearly convex polygons
// that rounding can leave behind. Whatever it keeps must go through a real
// Set (which aborts this binary on an unsafe piece) with every point kept.
#include "platform/physics2d/piece_cleaning.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/physics2d/convex_decomposition.h"

namespace ideora::testing {
namespace {

struct CleaningCase {
  const char* name;
  std::vector<Vec2> points;
  std::size_t keptPoints;  // 0: rejected
};

TEST(CleanConvexPieceTest, KeepsOnlyWhatBox2DAccepts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<CleaningCase> cases = {
      {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4},
      {"a corner doubled within the weld distance", {{0, 0}, {1, 0}, {1, 1}, {0.998f, 1.001f}, {0, 1}}, 4},
      {"a point on an edge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 4},
      {"a corner bulging less than the tolerance", {{0, 0}, {0.5f, -1e-4f}, {1, 0}, {1, 1}, {0, 1}}, 4},
      // Opposite corners closer than the slop though no edge is that short.
      {"a thin diamond", {{0, 0}, {0.002f, -1}, {0.004f, 0}, {0.002f, 1}}, 3},
      {"a triangle of near-collinear points", {{0, 0}, {1, 0}, {2, 1e-4f}}, 0},
      {"a triangle below the minimum area", {{0, 0}, {0.02f, 0}, {0, 0.0008f}}, 0},
      {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0},
      {"not convex", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, 0},
      {"nine corners", {{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f}, {-0.94f, -0.34f},
                        {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}}, 0},
      {"NaN", {{0, 0}, {1, 0}, {nan, 1}}, 0},
  };
  for (const CleaningCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> points = c.points;
    const bool kept = CleanConvexPiece(points);
    ASSERT_EQ(kept, c.keptPoints > 0);
    if (!kept) continue;
    ASSERT_EQ(points.size(), c.keptPoints);
    for (Vec2 p : points) {
      const bool original = std::find(c.points.begin(), c.points.end(), p) != c.points.end();
      EXPECT_TRUE(original) << "cleaning only removes points";
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < points.size(); ++i) vertices[i] = {points[i].x, points[i].y};
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(points.size()));
    EXPECT_EQ(shape.m_count, static_cast<int32>(points.size()));
  }
}

}  // namespace
}  // namespace ideora::testing
