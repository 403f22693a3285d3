// The shipped pointer (the MousePointer prefab) chasing a finger at drawing
// speeds: it lands on the finger, keeps a fast flick's length, and a wall
// stops it, however fast the finger crosses. What it touched while solid it
// stops touching when it turns into a trigger at the end of the first stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/drawing/drawing_manager.h"
#include "game/drawing/freeze_moving.h"
#include "game/state/settings.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kPixelsPerUnit = 80;  // 1280 pixels show 16 world units

// The level kit as the levels use it, with `extra` objects.
std::string KitLevel(const std::string& extra = "") {
  return R"({"objects": [
    {"prefab": "MainCamera"}, {"name": "Settings", "components": [{"type": "Settings"}]},
    {"prefab": "DrawingManager"}, {"prefab": "MousePointer"}, {"prefab": "LevelSound"}, {"prefab": "LevelHud"})" +
         extra + "]}";
}

class PointerFollowTest : public EngineTest {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void Open(const std::string& extra = "") {
    FreezeMoving::freeze = false;
    Load(KitLevel(extra), "Level1");
    Run(2, kFrame);
  }
  Vec2 Screen(Vec2 world) { return Camera::Main(engine)->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy(); }
  DrawingManager& manager() { return *Object("DrawingManager").GetComponent<DrawingManager>(); }
  Vec2 PointerAt() { return Object("MousePointer").transform().position().xy(); }

  // The finger goes down at `from`, moves one step a frame toward `to` at
  // `pixelsPerSecond`, rests there for `restFrames` and lifts. `eachFrame`
  // sees every frame of the drag.
  template <typename Watch>
  void Drag(Vec2 from, Vec2 to, float pixelsPerSecond, int restFrames, Watch eachFrame) {
    const Vec2 a = Screen(from), b = Screen(to);
    engine.input().FingerDown(0, a);
    Run(1, kFrame);
    const float length = Distance(a, b);
    for (float travelled = 0; travelled < length;) {
      travelled = std::min(length, travelled + pixelsPerSecond * kFrame);
      engine.input().FingerMove(0, a + (b - a) * (travelled / length));
      Run(1, kFrame);
      eachFrame();
    }
    for (int i = 0; i < restFrames; ++i) {
      Run(1, kFrame);
      eachFrame();
    }
    engine.input().FingerUp(0, b);
    Run(1, kFrame);
  }
  void Drag(Vec2 from, Vec2 to, float pixelsPerSecond, int restFrames) {
    Drag(from, to, pixelsPerSecond, restFrames, [] {});
  }
  const LineRenderer& Line() { return *engine.scene().Find("Drawing0")->GetComponent<LineRenderer>(); }
};

TEST_F(PointerFollowTest, ThePointerLandsOnTheFingerAndTheStrokeKeepsTheDragsLength) {
  // 480 pixels sideways; the finger rests two frames before it lifts, which
  // adds no sample but lets the pointer arrive.
  const Vec2 from{-3, 4}, to{3, 4};
  for (float speed : {300.0f, 1000.0f, 1500.0f, 2500.0f}) {
    SCOPED_TRACE(speed);
    Open();
    Drag(from, to, speed, 2);
    // The end point is the pointer's position when the finger lifted.
    EXPECT_LT(Distance(manager().newVerticies->back(), to) * kPixelsPerUnit, 1.5f);
    const LineRenderer& line = Line();
    ASSERT_GE(line.positionCount(), 2);
    const float drawn = Distance(line.GetPosition(0).xy(), line.GetPosition(line.positionCount() - 1).xy());
    EXPECT_GT(drawn / Distance(from, to), 0.9f);
  }
}

TEST_F(PointerFollowTest, AWallStopsThePointerOfTheFirstStrokeAtAnySpeed) {
  // A thin wall across the drag; the finger runs through it to the far side.
  const float wallX = 0, halfThickness = 0.05f;
  for (float speed : {1000.0f, 2500.0f, 5000.0f}) {
    SCOPED_TRACE(speed);
    Open(R"(, {"name": "Thin", "tag": "Wall", "position": [0, 4],
               "components": [{"type": "BoxCollider2D", "size": [0.1, 6]}]})");
    float farthest = -10;
    Drag({-3, 4}, {3, 4}, speed, 3, [&] { farthest = std::max(farthest, PointerAt().x); });
    // The pointer's circle (0.1 across half) stays on the near side.
    EXPECT_LT(farthest, wallX - halfThickness);
    const LineRenderer& line = Line();
    ASSERT_GE(line.positionCount(), 2);
    for (int i = 0; i < line.positionCount(); ++i) EXPECT_LT(line.GetPosition(i).x, wallX - halfThickness) << "point " << i;
    EXPECT_LT(manager().newVerticies->back().x, wallX - halfThickness);
  }
}

TEST_F(PointerFollowTest, ATapBesideATouchGoalLeavesItsCountWhereItWas) {
  // "Exactly one body touches the red bar": the tap's pointer touches the
  // bar's underside while the finger is down, and its dot falls away.
  Open(R"(, {"name": "RedArea", "tag": "Wall", "position": [0, 2],
             "components": [{"type": "BoxCollider2D", "size": [2, 0.2]}, {"type": "AnythingTouch"}]})");
  engine.input().FingerDown(0, Screen({0, 1.83f}));
  Run(10, kFrame);
  ASSERT_EQ(Settings::control->TargetCounts, 1) << "the solid pointer touches the bar while the finger is down";
  engine.input().FingerUp(0, Screen({0, 1.83f}));
  Run(5 * 60, kFrame);
  EXPECT_EQ(Settings::control->TargetCounts, 0) << "nothing touches the bar any more";
  EXPECT_FALSE(Settings::control->isLevelCompleted);
}

}  // namespace
}  // namespace ideora::testing
