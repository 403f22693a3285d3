// The following camera: eases a target's x to the centre of the view at a
// fixed height, never overshoots, and stops when the target is gone.
#include <gmock/gmock.h>

#include "game/camera/smooth_camera.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

class SmoothCameraTest : public EngineTest {
 protected:
  void Build(float dampTime) {
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 8},
        {"type": "SmoothCamera", "target": "Hero", "fixedY": 2, "dampTime": )" + std::to_string(dampTime) + R"(}]},
      {"name": "Hero", "position": [10, -3]}]})");
  }
  Vec3 camera() { return Object("Main Camera").transform().position(); }
  SmoothCamera& follow() { return *Object("Main Camera").GetComponent<SmoothCamera>(); }
};

TEST_F(SmoothCameraTest, EasesToTheTargetsXAtTheFixedHeightWithoutPassingIt) {
  Build(0.15f);
  float lastX = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Run(1, 1.0f / 60);
    EXPECT_LE(camera().x, 10.0f) << frame;
    EXPECT_LE(camera().y, 2.0f) << frame;
    EXPECT_GE(camera().x, lastX) << "never turns back, frame " << frame;
    lastX = camera().x;
  }
  EXPECT_NEAR(camera().x, 10, 1e-3);
  EXPECT_NEAR(camera().y, 2, 1e-3);
  EXPECT_FLOAT_EQ(camera().z, -10) << "a flat target leaves the depth alone";
  // After half a second (about three smoothing times) most of the way is done.
  Build(0.15f);
  Run(30, 1.0f / 60);
  EXPECT_GT(camera().x, 8);
  EXPECT_LT(camera().x, 10);
}

TEST_F(SmoothCameraTest, DampTimeZeroArrivesInOneFrame) {
  Build(0);
  Run(1, 1.0f / 60);
  EXPECT_NEAR(camera().x, 10, 1e-3);
  EXPECT_NEAR(camera().y, 2, 1e-3);
}

TEST_F(SmoothCameraTest, TheHeightDoesNotFollowTheTarget) {
  Build(0.15f);
  Run(60, 1.0f / 60);
  Object("Hero").transform().SetPosition({10, 5, 0});
  Run(60, 1.0f / 60);
  EXPECT_NEAR(camera().y, 2, 1e-3);
}

TEST_F(SmoothCameraTest, ARemovedTargetLeavesTheCameraWhereItIsWithItsVelocity) {
  Build(0.15f);
  Run(5, 1.0f / 60);
  engine.scene().Destroy(Object("Hero"));
  Run(1, 1.0f / 60);  // destroyed at the end of this frame
  const Vec3 at = camera();
  const Vec3 v = follow().velocity();
  ASSERT_GT(v.x, 0);
  Run(10, 1.0f / 60);
  EXPECT_EQ(camera(), at);
  EXPECT_EQ(follow().velocity(), v);
}

TEST(SmoothDampTest, AStepThatWouldPassTheTargetStopsOnIt) {
  Vec3 v{100, 0, 0};  // fast enough to overshoot in one step
  const Vec3 next = SmoothDamp({9.9f, 0, 0}, {10, 0, 0}, v, 0.15f, 0.1f);
  EXPECT_EQ(next, (Vec3{10, 0, 0}));
  EXPECT_EQ(v, (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace ideora::testing
