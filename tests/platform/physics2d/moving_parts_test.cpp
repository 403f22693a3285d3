// Hinges and kinematic motion: the moving parts levels are built from.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics2d/hinge_joint2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

// A 2-unit bar pinned one unit left of its centre, horizontal at the start.
std::string PinnedBar(const std::string& hinge) {
  return R"({"objects": [
    {"name": "Bar", "position": [0, 0], "components": [{"type": "Rigidbody2D"},
      {"type": "BoxCollider2D", "size": [2, 0.2]}, {"type": "HingeJoint2D", "anchor": [-1, 0])" +
         hinge + R"(}]}]})";
}

using MovingPartsTest = EngineTest;

TEST_F(MovingPartsTest, AHingedBarSwingsAboutItsPivotAndStopsAtItsLimits) {
  struct Case {
    const char* hinge;
    float lowest, highest;  // degrees the bar may reach
  } cases[] = {
      {"", -180, 0},                                                    // free: falls through the vertical
      {R"(, "useLimits": true, "lowerAngle": -30, "upperAngle": 10)", -31, 0},  // a trapdoor that opens 30°
  };
  for (const Case& c : cases) {
    Load(PinnedBar(c.hinge));
    const HingeJoint2D& hinge = *Object("Bar").GetComponent<HingeJoint2D>();
    float lowest = 0;
    for (int i = 0; i < 100; ++i) {
      Run(1);
      lowest = std::min(lowest, hinge.angle());
      // The pivot stays put: the bar's centre stays one unit from it.
      const Vec3 centre = Object("Bar").transform().position();
      ASSERT_NEAR(std::hypot(centre.x + 1, centre.y), 1, 0.02) << c.hinge << " frame " << i;
    }
    EXPECT_GE(lowest, c.lowest) << c.hinge;
    EXPECT_LE(hinge.angle(), c.highest) << c.hinge;
    EXPECT_LT(lowest, -25) << c.hinge;  // it really swung down
  }
}

TEST_F(MovingPartsTest, AMotorTurnsTheBarAtItsSpeedUnlessItIsTooWeak) {
  struct Case {
    float torque;
    bool turnsFully;
  } cases[] = {{1000, true}, {0.01f, false}};
  for (const Case& c : cases) {
    Load(PinnedBar(R"(, "useMotor": true, "motorSpeed": 90, "maxMotorTorque": )" + std::to_string(c.torque)));
    Run(50);  // one second at 90°/s
    const float angle = Object("Bar").GetComponent<HingeJoint2D>()->angle();
    if (c.turnsFully) EXPECT_NEAR(angle, 90, 6) << c.torque;
    else EXPECT_LT(angle, 0) << c.torque;  // gravity wins
  }
}

TEST_F(MovingPartsTest, TheHingeGoesWithItsObject) {
  Load(PinnedBar(""));
  Run(5);
  engine.scene().Destroy(Object("Bar"));
  Run(5);  // no joint of a gone body is touched
  SUCCEED();
}

// A pusher sweeping right along the floor, and a box in its way.
constexpr const char* kPusherAndBox = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5], "components": [{"type": "BoxCollider2D", "size": [30, 0.2]}]},
  {"name": "Pusher", "position": [0, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
    {"type": "BoxCollider2D", "size": [0.3, 0.8]},
    {"type": "KinematicMotion2D", "travel": [4, 0], "period": 2}]},
  {"name": "Box", "position": [1.5, -0.15], "components": [{"type": "Rigidbody2D"},
    {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})";

TEST_F(MovingPartsTest, AKinematicPartFollowsItsPathAndPushesWhatIsInItsWay) {
  Load(kPusherAndBox);
  Run(50);  // half a period: at the far end
  EXPECT_NEAR(Object("Pusher").transform().position().x, 4, 0.1);
  EXPECT_GT(Object("Box").transform().position().x, 4.2);  // shoved ahead, not passed through
  Run(50);  // a whole period: back at the start
  EXPECT_NEAR(Object("Pusher").transform().position().x, 0, 0.1);
  EXPECT_NEAR(Object("Pusher").transform().position().y, 0, 1e-3);
}

TEST_F(MovingPartsTest, APartStartedPartWayThroughItsPeriodStartsWhereItStands) {
  // A quarter period in: halfway along, moving out. It must not lurch to another place first.
  Load(R"({"objects": [{"name": "Arm", "position": [1, 0], "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [0.3, 0.3]},
    {"type": "KinematicMotion2D", "travel": [2, 0], "period": 4, "phase": 0.25}]}]})");
  Run(2);
  EXPECT_NEAR(Object("Arm").transform().position().x, 1, 0.1);  // two steps at its own speed, no jump
  Run(50);  // one second later: at the far end, x = 0 + 2
  EXPECT_NEAR(Object("Arm").transform().position().x, 2, 0.05);
}

}  // namespace
}  // namespace ideora::testing
