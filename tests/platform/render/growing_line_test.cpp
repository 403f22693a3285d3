// A line of one width and colour that gains points at its end is extended,
// not meshed again, and must come out exactly as the line meshed afresh;
// any other change must still mesh it afresh.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/line_renderer.h"

namespace ideora {
namespace {

constexpr float kPixelsPerUnit = 40;

PackedMesh Fresh(const LineRenderer& line) {
  std::vector<Vec2> points;
  for (int i = 0; i < line.positionCount(); ++i) points.push_back(line.GetPosition(i).xy() * kPixelsPerUnit);
  Mesh mesh;
  AppendStroke(mesh, points, line.startWidth * kPixelsPerUnit, line.endWidth * kPixelsPerUnit, line.startColor,
               line.endColor);
  return Pack(mesh);
}

void ExpectSameMesh(const PackedMesh& got, const PackedMesh& want, int points) {
  EXPECT_EQ(got.positions, want.positions) << "after " << points << " points";
  EXPECT_EQ(got.colors, want.colors) << "after " << points << " points";
  EXPECT_EQ(got.indices, want.indices) << "after " << points << " points";
}

// Adds a point the way the line controller does: one more point, then its place.
void Append(LineRenderer& line, Vec2 p) {
  line.SetPositionCount(line.positionCount() + 1);
  line.SetPosition(line.positionCount() - 1, {p.x, p.y, 0});
}

struct Path {
  const char* name;
  std::vector<Vec2> points;  // world units
};

class GrowingLine : public testing::TestWithParam<Path> {};

TEST_P(GrowingLine, EveryStepEqualsTheLineMeshedAfresh) {
  LineRenderer line;
  line.startWidth = line.endWidth = 0.15f;
  line.startColor = line.endColor = {0.9f, 0.8f, 0.2f, 1};
  int points = 0;
  for (Vec2 p : GetParam().points) {
    Append(line, p);
    ++points;
    const PackedMesh& grown = line.MeshInPixels(kPixelsPerUnit, kPixelsPerUnit);
    ExpectSameMesh(grown, Fresh(line), points);
    EXPECT_LE(line.keptIndices(), grown.indices.size());
  }
  EXPECT_EQ(line.meshesMade(), 1) << "extended, never meshed again";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GrowingLine,
    testing::Values(
        Path{"Straight", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // A dot first: the second point turns it into a line.
        Path{"DotThenLine", {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 0.4f}}},
        // Turns both ways, one sharp enough for its short legs to lose the mitre.
        Path{"Zigzag", {{0, 0}, {1, 1}, {2, 0}, {2.1f, 1.5f}, {2.05f, 0}, {3, 0.2f}, {3, -1}}},
        // Back over itself, and steps too small to give a direction.
        Path{"Reversal", {{0, 0}, {2, 0}, {1, 0}, {1, 1e-6f}, {1, 0.00001f}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Edit {
  const char* name;
  std::function<void(LineRenderer&)> apply;
};

class GrownLineEdits : public testing::TestWithParam<Edit> {};

TEST_P(GrownLineEdits, AreMeshedAfresh) {
  LineRenderer line;
  line.startWidth = line.endWidth = 0.2f;
  for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0.5f}, Vec2{2, 0}, Vec2{3, 1}}) {
    Append(line, p);
    line.MeshInPixels(kPixelsPerUnit, kPixelsPerUnit);
  }
  GetParam().apply(line);
  ExpectSameMesh(line.MeshInPixels(kPixelsPerUnit, kPixelsPerUnit), Fresh(line), line.positionCount());
  EXPECT_EQ(line.meshesMade(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GrownLineEdits,
    testing::Values(
        Edit{"EarlierPointMoved", [](LineRenderer& l) { l.SetPosition(1, {1, -0.5f, 0}); }},
        Edit{"LastPointMovedThenOneAdded",
             [](LineRenderer& l) {
               l.SetPosition(3, {3, -1, 0});
               Append(l, {4, 0});
             }},
        Edit{"Shortened", [](LineRenderer& l) { l.SetPositionCount(2); }},
        Edit{"ShortenedThenRegrown",
             [](LineRenderer& l) {
               l.SetPositionCount(3);
               Append(l, {3, -1});
             }},
        Edit{"EmptiedAndRefilled",
             [](LineRenderer& l) {
               l.SetPositionCount(0);
               for (Vec2 p : {Vec2{5, 5}, Vec2{6, 5}}) Append(l, p);
             }},
        Edit{"Tapered",
             [](LineRenderer& l) {
               l.endWidth = 0.05f;
               Append(l, {4, 0});
             }},
        Edit{"Recoloured",
             [](LineRenderer& l) {
               l.startColor = l.endColor = {0, 1, 0, 1};
               Append(l, {4, 0});
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// A tapered line cannot grow in place: every width moves when the end does.
TEST(TaperedLine, IsMeshedAfreshForEachNewPoint) {
  LineRenderer line;
  line.startWidth = 0.3f;
  line.endWidth = 0.1f;
  for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0.5f}, Vec2{2, 0}}) {
    Append(line, p);
    ExpectSameMesh(line.MeshInPixels(kPixelsPerUnit, kPixelsPerUnit), Fresh(line), line.positionCount());
  }
  EXPECT_EQ(line.meshesMade(), 3);
  EXPECT_EQ(line.keptIndices(), 0u);
}

}  // namespace
}  // namespace ideora
