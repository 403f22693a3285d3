// The 3D world on Bullet: joint limits that hold, drag, the shared fixed
// step, no contact with the 2D world, bodies and joints that leave with
// their objects, and an empty world that costs no step.
#include <btBulletDynamicsCommon.h>
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/ball_socket_joint3d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

Quat Turn(Vec3 axis, float degrees) {
  const float half = degrees / kDegrees / 2;
  return {axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half), std::cos(half)};
}

// q's turn about one of its own unit axes (the twist part of a swing-twist split).
float AngleAbout(Quat q, Vec3 axis) {
  const float along = q.x * axis.x + q.y * axis.y + q.z * axis.z;
  float a = 2 * std::atan2(along, q.w) * kDegrees;
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

Quat Relative(Quat base, Quat q) {  // base⁻¹ · q
  const btQuaternion r = btQuaternion(base.x, base.y, base.z, base.w).inverse() * btQuaternion(q.x, q.y, q.z, q.w);
  return {r.x(), r.y(), r.z(), r.w()};
}

// A fresh engine for each row of a table, so that rows cannot leak into each other.
std::unique_ptr<EngineRoot> FreshEngine() {
  auto engine = std::make_unique<EngineRoot>(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
  engine->log().MuteStderr(true);
  return engine;
}

class Physics3DTest : public EngineTest {
 protected:
  btDiscreteDynamicsWorld& world() { return engine.physics3d().world(); }
  Rigidbody3D& Body(const std::string& path) { return *Object(path).GetComponent<Rigidbody3D>(); }
};

// A link held at its origin, to the world or to a kinematic base, with an
// uneven twist range (-10°..60°) so that a mirrored or symmetric range would
// show. It is turned by hand or spun, then left to settle without gravity.
// Bullet corrects a limit through velocity, so a link put far past one end
// may swing across to the other: what must hold is that it ends within. A
// spun link slows as it nears a limit and comes to rest at it.
TEST_F(Physics3DTest, JointLimitsBringALinkPushedPastThemBackWithinThem) {
  struct Case {
    const char* name;
    bool connected;
    Vec3 axis;        // turned about, in the link's own space
    float turnTo;     // degrees, set at once
    float spin;       // radians per second about the axis, instead of a turn
    float low, high;  // where the angle must end, degrees
  };
  const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  constexpr float kTwistLow = -10 - 1.5f, kTwistHigh = 60 + 1.5f;
  const Case cases[] = {
      {"turned past the high twist limit", false, x, 90, 0, kTwistLow, kTwistHigh},
      {"turned past the low twist limit", false, x, -45, 0, kTwistLow, kTwistHigh},
      {"turned past the high twist limit, connected", true, x, 100, 0, kTwistLow, kTwistHigh},
      {"turned past the low twist limit, connected", true, x, -40, 0, kTwistLow, kTwistHigh},
      {"turned within the twist range stays", false, x, 30, 0, 28, 32},
      {"turned within the twist range stays, connected", true, x, 40, 0, 38, 42},
      {"spun toward the high twist limit stops at it", false, x, 0, 20, 55, kTwistHigh},
      {"turned past the first swing limit", false, y, 50, 0, -21.5f, 21.5f},
      {"turned past the second swing limit", false, z, -60, 0, -31.5f, 31.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    const std::string connect = c.connected ? R"(, "connectedBody": "Base")" : "";
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", R"({"objects": [
      {"name": "Base", "components": [{"type": "Rigidbody3D", "isKinematic": true}]},
      {"name": "Link", "position": [1, 0], "components": [
        {"type": "Rigidbody3D", "useGravity": false, "angularDrag": 2},
        {"type": "BallSocketJoint3D", "lowTwistLimit": -10, "highTwistLimit": 60,
         "swing1Limit": 20, "swing2Limit": 30)" + connect + "}]}]}"));
    fresh.Frame(0.02f);  // the joint is made at the first step
    Rigidbody3D& link = *fresh.scene().FindByPath("Link")->GetComponent<Rigidbody3D>();
    Rigidbody3D& base = *fresh.scene().FindByPath("Base")->GetComponent<Rigidbody3D>();
    if (c.spin != 0) {
      link.SetAngularVelocity(c.axis * c.spin);
    } else {
      link.SetRotation(Turn(c.axis, c.turnTo));
    }
    for (int i = 0; i < 150; ++i) fresh.Frame(0.02f);
    const float settled = AngleAbout(Relative(base.rotation(), link.rotation()), c.axis);
    EXPECT_GE(settled, c.low);
    EXPECT_LE(settled, c.high);
  }
}

TEST_F(Physics3DTest, DragSlowsABodyByEToTheMinusDragPerSecond) {
  struct Case {
    float drag;
    float speedAfterOneSecond;
  };
  for (const Case c : {Case{0, 10}, Case{1, 10 * std::exp(-1.0f)}, Case{0.1f, 10 * std::exp(-0.1f)}}) {
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", R"({"objects": [{"name": "Ball", "components": [
        {"type": "Rigidbody3D", "useGravity": false, "drag": )" + std::to_string(c.drag) + "}]}]}"));
    Rigidbody3D& ball = *fresh.scene().FindByPath("Ball")->GetComponent<Rigidbody3D>();
    ball.SetVelocity({10, 0, 0});
    for (int i = 0; i < 50; ++i) fresh.Frame(0.02f);
    EXPECT_NEAR(ball.velocity().x, c.speedAfterOneSecond, 0.05f) << "drag " << c.drag;
  }
}

// A 2D ball and a 3D ball dropped side by side over 2D ground: they fall
// together, step for step, and only the 2D one lands.
TEST_F(Physics3DTest, SharesTheFixedStepButNeverTouchesThe2DWorld) {
  Load(R"({"objects": [
    {"name": "Ground", "position": [0, -2], "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
    {"name": "Ball2D", "position": [-1, 3], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Ball3D", "position": [1, 3], "components": [{"type": "Rigidbody3D"}, {"type": "SphereCollider3D", "radius": 0.5}]}]})");
  Run(25);  // half a second: both still in the air
  EXPECT_NEAR(Object("Ball3D").transform().position().y, Object("Ball2D").transform().position().y, 0.02f);
  EXPECT_LT(Object("Ball3D").transform().position().y, 2.0f);
  Run(100);
  EXPECT_NEAR(Object("Ball2D").transform().position().y, -1.0f, 0.05f);
  EXPECT_LT(Object("Ball3D").transform().position().y, -20.0f) << "it fell through the 2D ground";
}

TEST_F(Physics3DTest, ACollider3DShapesTheBodySoTwoSpheresCollide) {
  Load(R"({"objects": [
    {"name": "Floor", "position": [0, 0], "components": [{"type": "Rigidbody3D", "isKinematic": true},
      {"type": "SphereCollider3D", "radius": 2}]},
    {"name": "Ball", "position": [0, 4], "components": [{"type": "Rigidbody3D"}, {"type": "SphereCollider3D", "radius": 0.5}]}]})");
  Run(150);
  EXPECT_NEAR(Object("Ball").transform().position().y, 2.5f, 0.1f) << "it rests on the big sphere";
}

// A kinematic box is a floor: a ball lands on its top and stays there,
// whatever the object's scale does to the box.
TEST_F(Physics3DTest, ABallLandsOnABoxFloor) {
  struct Case {
    const char* floorScale;
    float top;
  };
  const Case cases[] = {{"[1, 1, 1]", -6.5f}, {"[1, 2, 1]", -6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floorScale);
    Load(std::string(R"({"objects": [
      {"name": "Floor", "position": [0, -7], "scale": )") + c.floorScale + R"(, "components": [
        {"type": "Rigidbody3D", "isKinematic": true}, {"type": "BoxCollider3D", "size": [9, 1, 4]}]},
      {"name": "Ball", "position": [1, 2], "components": [{"type": "Rigidbody3D"}, {"type": "SphereCollider3D", "radius": 0.35}]}]})");
    Run(300);
    EXPECT_NEAR(Object("Ball").transform().position().y, c.top + 0.35f, 0.05f);
  }
}

TEST_F(Physics3DTest, BodiesAndJointsLeaveWithTheirObjects) {
  Load(R"({"objects": [
    {"name": "A", "components": [{"type": "Rigidbody3D"}, {"type": "BallSocketJoint3D"}]},
    {"name": "B", "position": [1, 0], "components": [{"type": "Rigidbody3D"},
      {"type": "BallSocketJoint3D", "connectedBody": "A"}]}]})");
  Run(1);
  EXPECT_EQ(world().getNumCollisionObjects(), 2);
  EXPECT_EQ(world().getNumConstraints(), 2);

  engine.scene().Destroy(Object("A"));
  Run(1);
  EXPECT_EQ(world().getNumCollisionObjects(), 1);
  EXPECT_EQ(world().getNumConstraints(), 0) << "B's partner is gone: B holds nothing, not the world";
  const float y = Object("B").transform().position().y;
  Run(10);
  EXPECT_LT(Object("B").transform().position().y, y) << "B falls free";

  engine.scene().Destroy(Object("B"));
  Run(1);
  EXPECT_EQ(world().getNumCollisionObjects(), 0);
}

TEST_F(Physics3DTest, AJointAddsTheBodyItNeedsAndHoldsItToItsPlaceInSpace) {
  Load(R"({"objects": [{"name": "Hook", "position": [2, 3], "components": [{"type": "BallSocketJoint3D"}]}]})");
  ASSERT_NE(Object("Hook").GetComponent<Rigidbody3D>(), nullptr);
  Run(50);
  EXPECT_NEAR(Object("Hook").transform().position().x, 2, 1e-3);
  EXPECT_NEAR(Object("Hook").transform().position().y, 3, 1e-3);
}

// Counts Bullet's own steps, whoever asks for them.
void CountStep(btDynamicsWorld* world, btScalar) { ++*static_cast<int*>(world->getWorldUserInfo()); }

int& CountSteps(EngineRoot& e) {
  static thread_local int steps;
  steps = 0;
  e.physics3d().world().setInternalTickCallback(CountStep, &steps);
  return steps;
}

// Scenes without a 3D body (every menu and level) must not pay for Bullet's
// step. A body that appears later, by a scene load or by its object being
// switched on, is stepped from the next fixed step and falls exactly as in a
// world that held it from the start.
TEST_F(Physics3DTest, AWorldWithoutBodiesIsNotSteppedAndABodyThatAppearsMovesFromTheNextStep) {
  const std::string ball = R"({"name": "Ball", "position": [0, 3], "components": [
      {"type": "Rigidbody3D", "drag": 0.5}, {"type": "SphereCollider3D", "radius": 0.5}]})";
  const std::string floor = R"({"name": "Floor", "components": [{"type": "Rigidbody3D", "isKinematic": true},
      {"type": "SphereCollider3D", "radius": 2}]})";
  const std::string withBall = R"({"objects": [)" + floor + "," + ball + "]}";
  constexpr int kFrames = 60;  // through the fall and onto the floor

  const auto reference = FreshEngine();
  ASSERT_TRUE(reference->scenes().LoadNowFromJson("Test", withBall));
  for (int i = 0; i < kFrames; ++i) reference->Frame(0.02f);
  const Vec3 expected = reference->scene().FindByPath("Ball")->transform().position();
  ASSERT_LT(expected.y, 3.0f);

  struct Case {
    const char* name;
    std::string idleScene;  // run for a while before the body appears
    bool switchOn;          // the body's object was there, switched off
  };
  const Case cases[] = {
      {"loaded after an empty scene", R"({"objects": []})", false},
      {"loaded after a 2D scene", R"({"objects": [{"name": "Box", "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]}]})", false},
      {"switched on in its scene", R"({"objects": [)" + floor + ",{\"name\": \"Ball\", \"active\": false, " +
          ball.substr(ball.find("\"position\"")) + "]}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto owned = FreshEngine();
    EngineRoot& e = *owned;
    int& steps = CountSteps(e);
    ASSERT_TRUE(e.scenes().LoadNowFromJson("Idle", c.idleScene));
    // Switched off, the floor's body leaves the world, which is then empty.
    if (c.switchOn) e.scene().FindByPath("Floor")->SetActive(false);
    for (int i = 0; i < 30; ++i) e.Frame(0.02f);
    EXPECT_EQ(steps, 0);

    if (c.switchOn) {
      e.scene().FindByPath("Floor")->SetActive(true);
      e.scene().FindByPath("Ball")->SetActive(true);
    } else {
      ASSERT_TRUE(e.scenes().LoadNowFromJson("Test", withBall));
    }
    steps = 0;
    for (int i = 0; i < kFrames; ++i) e.Frame(0.02f);
    EXPECT_EQ(steps, kFrames);
    const Vec3 p = e.scene().FindByPath("Ball")->transform().position();
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
    EXPECT_EQ(p.z, expected.z);
  }
}

}  // namespace
}  // namespace ideora::testing
