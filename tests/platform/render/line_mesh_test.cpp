// A line in its object's space is meshed once and placed each frame: it
// must land on the same pixels as the line meshed afresh on the screen, and
// be meshed again only when what it looks like changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/render/offscreen_target.h"
#include "tests/support/engine_fixture.h"

namespace ideora {
namespace {

// A camera 8 units high on a 360x640 frame: 40 pixels a unit.
std::string LineScene(const std::string& pose) {
  // The pose is spliced in as bare JSON members with a comma after it, so it must hold at least
  // one member and no trailing comma.
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0]}]},
    {"name": "Line", )" + pose + R"(, "components": [{"type": "LineRenderer", "useWorldSpace": false,
      "startWidth": 0.35, "endWidth": 0.15, "startColor": [1, 1, 1], "endColor": [1, 0.4, 0.2],
      "positions": [[-1.5, 0], [-0.8, 0.6], [0, 0.1], [0.7, 0.9], [1.1, -0.7], [0.2, -0.3], [1.6, -0.1]]}]}]})";
}

class LineMeshTest : public testing::EngineTest {
 protected:
  LineMeshTest() {
    frame = OffscreenTarget::Create(360, 640, engine.log());
    engine.SetRenderTarget(frame.get());
  }
  // The frame is destroyed before the base fixture that holds the engine, so the engine must let
  // go of its raw pointer first.
  ~LineMeshTest() override { engine.SetRenderTarget(nullptr); }

  LineRenderer& line() { return *Object("Line").GetComponent<LineRenderer>(); }

  // The same line meshed from its screen points, as every frame once did.
  std::unique_ptr<OffscreenTarget> Reference() {
    // The same size as the fixture's frame, so pixels can be compared one for one.
    auto reference = OffscreenTarget::Create(360, 640, engine.log());
    const OrthoCamera cam = Camera::Main(engine)->Ortho();
    std::vector<Vec2> screen;
    for (Vec2 p : line().WorldPoints()) screen.push_back(cam.WorldToScreenPoint(Vec3(p.x, p.y, 0)).xy());
    Painter& painter = reference->painter();
    painter.Clear({0, 0, 0, 1});
    const float ppu = cam.PixelsPerUnit();
    // Widths take the camera's scale but not the object's: 640 / (2 * 8) = 40 pixels a unit makes
    // 0.35 into 14 px and 0.15 into 6 px, even in the scaled poses. The points, by contrast, come
    // from WorldPoints().
    painter.StrokePolyline(screen, line().startWidth * ppu, line().endWidth * ppu, line().startColor,
                           line().endColor);
    return reference;
  }

  std::unique_ptr<OffscreenTarget> frame;
};

struct Pose {
  const char* name;
  const char* json;
};

class LinePoses : public LineMeshTest, public ::testing::WithParamInterface<Pose> {};

// Compares the engine's frame with the reference pixel by pixel, colour included, after one frame
// has run.
TEST_P(LinePoses, LandOnThePixelsOfTheLineMeshedOnTheScreen) {
  Load(LineScene(GetParam().json));
  Run(1);
  auto reference = Reference();
  int lit = 0, differ = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 360; ++x) {
      const Color want = reference->PixelAt(x, y), got = frame->PixelAt(x, y);
      // Both end colours have full red and the background has none, so red alone tells the line
      // from the background.
      lit += want.r > 0;
      differ += want != got;
    }
  // Two blank frames would match perfectly; this floor keeps the comparison below from passing on
  // nothing.
  EXPECT_GT(lit, 2000) << "the line is on the frame";
  // Rounding differs a little between turning the mesh and turning the
  // points: a pixel here and there along an edge, never a shape.
  EXPECT_LE(differ, lit / 200) << differ << " of " << lit;
}

// Mirroring reverses the winding of the mesh's triangles, and uneven scale would distort the
// stroke's width if it were applied to a finished mesh, so both need a case beside plain moves and
// turns.
INSTANTIATE_TEST_SUITE_P(
    Objects, LinePoses,
    ::testing::Values(Pose{"AtTheOrigin", R"("position": [0, 0])"},
                      Pose{"Moved", R"("position": [1.3, -2.6])"},
                      Pose{"Turned", R"("position": [0.4, 1], "rotation": 33)"},
                      Pose{"TurnedPastAQuarter", R"("position": [-1, -1], "rotation": 151)"},
                      Pose{"ScaledEvenly", R"("position": [0, 2], "rotation": -70, "scale": [1.5, 1.5, 1])"},
                      Pose{"Mirrored", R"("position": [0, 0], "scale": [-1, 1, 1])"},
                      Pose{"Squashed", R"("position": [0, 0], "rotation": 20, "scale": [1.6, 0.7, 1])"}),
    [](const ::testing::TestParamInfo<Pose>& info) { return info.param.name; });

struct Edit {
  const char* name;
  std::function<void(Engine&, LineRenderer&)> apply;
  // Whether the change must cause a new mesh; false means the existing one is only placed
  // differently or left alone.
  bool remeshes;
};

class LineEdits : public LineMeshTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(LineEdits, RemeshOnlyWhenTheLookChanges) {
  Load(LineScene(R"("position": [0, 0])"));
  // Two frames with one mesh made show that an unchanged line is reused before the edit is tried.
  Run(2);
  const int made = line().meshesMade();
  ASSERT_EQ(made, 1);
  GetParam().apply(engine, line());
  // Three frames follow the edit, yet at most one more mesh is allowed, so a line that went on
  // meshing every frame after a change would fail too.
  Run(3);
  EXPECT_EQ(line().meshesMade(), made + (GetParam().remeshes ? 1 : 0));
}

// Moving or turning the object, or moving the camera, leaves the line's size in pixels alone.
// Zooming does not: size 6 gives 640 / 12, about 53 pixels a unit, so the 14 px start becomes
// nearly 19 px. Writing a point back with its own value must not count as a change.
INSTANTIATE_TEST_SUITE_P(
    Changes, LineEdits,
    ::testing::Values(
        Edit{"ObjectMoved", [](Engine&, LineRenderer& l) { l.transform().SetPosition({2, 1, 0}); }, false},
        Edit{"ObjectTurned", [](Engine&, LineRenderer& l) { l.transform().SetRotation(1.1f); }, false},
        Edit{"CameraMoved",
             [](Engine& e, LineRenderer&) {
               Camera::Main(e)->transform().SetPosition({0.5f, 0.5f, -10});
             },
             false},
        Edit{"SamePointAgain", [](Engine&, LineRenderer& l) { l.SetPosition(2, l.GetPosition(2)); }, false},
        Edit{"PointMoved", [](Engine&, LineRenderer& l) { l.SetPosition(2, {0, 0.5f, 0}); }, true},
        Edit{"PointAdded", [](Engine&, LineRenderer& l) { l.SetPositionCount(l.positionCount() + 1); }, true},
        Edit{"Wider", [](Engine&, LineRenderer& l) { l.startWidth = 0.5f; }, true},
        Edit{"Recoloured", [](Engine&, LineRenderer& l) { l.endColor = {0, 1, 0, 1}; }, true},
        Edit{"CameraZoomed",
             [](Engine& e, LineRenderer&) { Camera::Main(e)->orthographicSize = 6; }, true}),
    [](const ::testing::TestParamInfo<Edit>& info) { return info.param.name; });

}  // namespace
}  // namespace ideora
