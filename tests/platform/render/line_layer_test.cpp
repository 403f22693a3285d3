// A long opaque line that grows is drawn through a layer that keeps what it
// has drawn. Whatever happens to the line, its object or the camera, every
// frame must hold exactly the pixels of the line drawn directly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "platform/render/offscreen_target.h"
#include "tests/support/engine_fixture.h"

namespace ideora {
namespace {

constexpr int kWidth = 360, kHeight = 640;

class LineLayerTest : public testing::EngineTest {
 public:
  LineLayerTest() {
    frame = OffscreenTarget::Create(kWidth, kHeight, engine.log());
    engine.SetRenderTarget(frame.get());
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0, 0, 0]}]},
      {"name": "Line", "components": [{"type": "LineRenderer", "startWidth": 0.15, "endWidth": 0.15,
        "startColor": [1, 0.5, 0.25, 1], "endColor": [1, 0.5, 0.25, 1]}]}]})");
  }
  ~LineLayerTest() override { engine.SetRenderTarget(nullptr); }

  LineRenderer& line() { return *Object("Line").GetComponent<LineRenderer>(); }
  EngineRoot& running() { return engine; }

  // A scribble that crosses itself over and over, as a long line in a
  // small level does.
  static Vec3 Scribble(int i) {
    const float t = static_cast<float>(i);
    return {3 * std::sin(0.013f * t), 5 * std::sin(0.0097f * t + 0.5f), 0};
  }
  // One point more, drawn and shown, as the line controller adds it.
  void Grow(int points) {
    for (int i = 0; i < points; ++i) {
      const int n = line().positionCount();
      line().SetPositionCount(n + 1);
      line().SetPosition(n, Scribble(next_++));
      Show();
    }
  }
  void Show() {
    engine.Frame(0.02f);
    frame->Present();
  }

  // How many pixels differ from the line meshed and drawn in one go.
  int DifferingPixels() {
    auto reference = OffscreenTarget::Create(kWidth, kHeight, engine.log());
    Painter& painter = reference->painter();
    painter.Clear({0, 0, 0, 1});
    const OrthoCamera cam = Camera::Main(engine)->Ortho();
    const float ppu = cam.PixelsPerUnit();
    const PackedMesh& mesh = line().MeshInPixels(ppu, ppu);
    if (line().enabled && line().positionCount() > 0)
      painter.DrawMesh(mesh, Pose2{cam.WorldToScreenPoint({0, 0, 0}).xy(), 1, 0});
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differ += reference->PixelAt(x, y) != frame->PixelAt(x, y);
    return differ;
  }

  std::unique_ptr<OffscreenTarget> frame;
  int next_ = 0;
};

struct Step {
  const char* name;
  std::function<void(LineLayerTest&)> apply;
};

class LineLayerSteps : public LineLayerTest, public ::testing::WithParamInterface<Step> {};

TEST_P(LineLayerSteps, LeaveThePixelsOfTheLineDrawnDirectly) {
  Grow(1500);  // long past what is worth a layer
  ASSERT_EQ(DifferingPixels(), 0) << "before the step";
  GetParam().apply(*this);
  EXPECT_EQ(DifferingPixels(), 0);
  Grow(3);
  EXPECT_EQ(DifferingPixels(), 0) << "three points on";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LineLayerSteps,
    ::testing::Values(
        Step{"Grown", [](LineLayerTest& t) { t.Grow(400); }},
        Step{"CameraMovedOneFrame",
             [](LineLayerTest& t) {
               Camera::Main(t.running())->transform().SetPosition({0.7f, -0.4f, -10});
               t.Show();
             }},
        Step{"CameraMovingAndStopped",
             [](LineLayerTest& t) {
               for (int i = 1; i <= 5; ++i) {
                 Camera::Main(t.running())->transform().SetPosition({0.1f * i, 0.05f * i, -10});
                 t.Show();
               }
               t.Show();
             }},
        Step{"EarlyPointMoved",
             [](LineLayerTest& t) {
               t.line().SetPosition(10, {-6, -7, 0});
               t.Show();
             }},
        Step{"Shortened",
             [](LineLayerTest& t) {
               t.line().SetPositionCount(700);
               t.Show();
             }},
        Step{"Recoloured",
             [](LineLayerTest& t) {
               t.line().startColor = t.line().endColor = {0.2f, 1, 0.4f, 1};
               t.Show();
             }},
        Step{"Hidden",
             [](LineLayerTest& t) {
               t.line().enabled = false;
               t.Show();
             }},
        Step{"HiddenAndShownAgain",
             [](LineLayerTest& t) {
               t.line().enabled = false;
               t.Show();
               t.line().enabled = true;
               t.Show();
             }},
        Step{"Translucent",
             [](LineLayerTest& t) {
               t.line().startColor = t.line().endColor = {1, 1, 1, 0.5f};
               t.Show();
             }},
        Step{"FrameResized",
             [](LineLayerTest& t) {
               t.frame = OffscreenTarget::Create(kWidth, kHeight, t.running().log());
               t.running().SetRenderTarget(t.frame.get());
               t.Show();
               t.Show();
             }}),
    [](const ::testing::TestParamInfo<Step>& info) { return info.param.name; });

// A line gone takes what its layer kept with it.
TEST_F(LineLayerTest, ALineDestroyedLeavesNothingBehind) {
  Grow(1500);
  engine.scene().Destroy(Object("Line"));
  Show();  // destroyed at the end of this frame
  Show();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(frame->PixelAt(x, y), (Color{0, 0, 0, 1})) << x << ", " << y;
}

}  // namespace
}  // namespace ideora
