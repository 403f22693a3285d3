// The look at the goal before a wide level's camera follows: the camera waits
// on the followed object, pans to the goal, holds, pans back and hands over
// to the follow camera without a jolt; a touch or a click brings it back at
// once.
#include <gmock/gmock.h>

#include "game/camera/goal_preview.h"
#include "game/camera/smooth_camera.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

class GoalPreviewTest : public EngineTest {
 protected:
  void Build(const std::string& goal = R"("Goal")") {
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [-2, 0, -10], "components": [
        {"type": "Camera", "orthographicSize": 6},
        {"type": "SmoothCamera", "target": "Hero", "fixedY": 0, "dampTime": 0.15},
        {"type": "GoalPreview", "Goal": )" + goal + R"(, "Follow": "Main Camera",
         "LeadSeconds": 0.5, "HoldSeconds": 1.2, "PanTime": 0.35}]},
      {"name": "Hero", "position": [-2, 3]},
      {"name": "Goal", "position": [15, -3]}]})");
  }
  Vec3 camera() { return Object("Main Camera").transform().position(); }
  GoalPreview& preview() { return *Object("Main Camera").GetComponent<GoalPreview>(); }
  SmoothCamera& follow() { return *Object("Main Camera").GetComponent<SmoothCamera>(); }
  using Phase = GoalPreview::Phase;
};

TEST_F(GoalPreviewTest, TheCameraShowsTheGoalThenComesBackAndFollows) {
  Build();
  Run(1, kFrame);
  EXPECT_EQ(camera().x, -2) << "the first frame shows the level as authored";
  Run(25, kFrame);
  EXPECT_EQ(camera().x, -2) << "a short look at the followed object first";
  // The pan out: steadily toward the goal, never past it, then the hold.
  float lastX = camera().x;
  int frames = 0;
  while (preview().phase() != Phase::Hold && frames++ < 600) {
    Run(1, kFrame);
    EXPECT_GE(camera().x, lastX);
    EXPECT_LE(camera().x, 15);
    lastX = camera().x;
  }
  ASSERT_EQ(preview().phase(), Phase::Hold);
  EXPECT_FLOAT_EQ(camera().x, 15);
  EXPECT_FLOAT_EQ(camera().y, 0) << "at the follow camera's height";
  EXPECT_FLOAT_EQ(camera().z, -10);
  EXPECT_LT(frames, 120) << "the pan takes well under two seconds";
  Run(60, kFrame);
  EXPECT_FLOAT_EQ(camera().x, 15) << "held on the goal";
  // Back, and the follow camera takes over from where it would stand.
  frames = 0;
  while (preview().phase() != Phase::Done && frames++ < 600) Run(1, kFrame);
  ASSERT_EQ(preview().phase(), Phase::Done);
  EXPECT_NEAR(camera().x, -2, 1e-4);
  EXPECT_EQ(follow().target.get(), &Object("Hero"));
  EXPECT_EQ(follow().velocity(), (Vec3{0, 0, 0})) << "the follow camera carries no speed from the look";
  Object("Hero").transform().SetPosition({4, 1, 0});
  Run(120, kFrame);
  EXPECT_NEAR(camera().x, 4, 1e-3) << "following now";
}

TEST_F(GoalPreviewTest, ATouchOrAClickBringsTheCameraBackAtOnce) {
  struct Case {
    const char* name;
    int framesBefore;
  };
  for (const Case c : {Case{"while it waits", 10}, Case{"on the way out", 45}, Case{"on the goal", 100}}) {
    for (const bool finger : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (finger ? ", finger" : ", mouse"));
      Build();
      Run(c.framesBefore, kFrame);
      ASSERT_NE(preview().phase(), Phase::Done);
      const Vec2 at{100, 500};
      if (finger) engine.input().FingerDown(0, at);
      else engine.input().MouseButton(0, true, at);
      Run(1, kFrame);
      EXPECT_EQ(preview().phase(), Phase::Done);
      EXPECT_NEAR(camera().x, -2, 1e-4);
      EXPECT_EQ(follow().target.get(), &Object("Hero"));
      if (finger) engine.input().FingerUp(0, at);
      else engine.input().MouseButton(0, false, at);
      Run(120, kFrame);
      EXPECT_NEAR(camera().x, -2, 1e-3) << "the look does not come back";
    }
  }
}

TEST_F(GoalPreviewTest, WithoutAGoalTheCameraFollowsFromTheStart) {
  Build("null");
  Object("Hero").transform().SetPosition({6, 3, 0});
  Run(1, kFrame);
  EXPECT_GT(camera().x, -2) << "following in the first frame";
  EXPECT_EQ(preview().phase(), Phase::Done);
}

}  // namespace
}  // namespace ideora::testing
