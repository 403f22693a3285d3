// The rope: how many points it gets, where its segments start, what the D
// and R keys do within a frame, the line following the segments; and the
// keyboard mover.
#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <initializer_list>
#include <vector>

#include "game/rope/player_movement.h"
#include "game/rope/rope_script.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics3d/ball_socket_joint3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/sphere_collider3d.h"
#include "platform/render/line_renderer.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A rope from the origin to an end `to`, at `resolution`.
std::string RopeScene(Vec3 to, float resolution, bool ropeHasBody = false) {
  // With a kinematic body on the rope, Joint_1 has something to connect to; without one its
  // connectedBody is null and it hangs from a point in space.
  const std::string body = ropeHasBody ? R"({"type": "Rigidbody3D", "isKinematic": true}, )" : "";
  // Just x and y of `to` are written, so a case must leave z at 0 for its end to match the scene's
  // target.
  return R"({"objects": [
    {"name": "Rope", "components": [)" + body + R"({"type": "LineRenderer"},
      {"type": "RopeScript", "target": "End", "resolution": )" + std::to_string(resolution) + R"(}]},
    {"name": "End", "position": [)" + std::to_string(to.x) + ", " + std::to_string(to.y) + "]}]}";
}

// The checks are non-fatal, so a wrong position reports all the axes that are off and the caller's
// loop goes on.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// A fresh engine for each row of a table, so that rows cannot leak into each other.
std::unique_ptr<EngineRoot> FreshEngine() {
  auto engine = std::make_unique<EngineRoot>(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
  // Muting stderr does not stop the capture: the test of ropes that cannot be built still reads
  // its message through CapturedTexts.
  engine->log().MuteStderr(true);
  return engine;
}

// The accessors look the objects up on each call and dereference without a check, so a scene with
// an object named Rope must be loaded first.
class RopeTest : public EngineTest {
 protected:
  RopeScript& Rope() { return *Object("Rope").GetComponent<RopeScript>(); }
  // Reached through the script's own reference and not by path, because building moves the target
  // from the scene's root to under the rope.
  GameObject& End() { return *Rope().target; }
  LineRenderer& Line() { return *Object("Rope").GetComponent<LineRenderer>(); }
  // The joints come oldest first, which the rebuild test relies on: index 0 is the first build's
  // joint, index 1 the second's.
  std::vector<BallSocketJoint3D*> EndJoints() { return End().GetComponents<BallSocketJoint3D>(); }
  // Presses `keys` for one frame.
  void Press(std::initializer_list<Key> keys) {
    // All keys go down before the one frame runs, so D and R passed together are seen by the same
    // update. The release after it lets a later Press of the same key count as a new one.
    for (Key k : keys) engine.input().KeyEvent(k, true);
    Run(1);
    for (Key k : keys) engine.input().KeyEvent(k, false);
  }
};

TEST_F(RopeTest, PointsComeFromTheDistanceTimesResolutionTruncated) {
  struct Case {
    const char* name;
    Vec3 end;
    float resolution;
    bool ropeHasBody;
    int points;
  };
  // The slanted ends are 6-8-10 triangles, so their distance is exactly 10 and they must give the
  // same counts as the straight ropes: 10 * 0.5 = 5 points.
  const Case cases[] = {
      {"10 units at 0.5", {10, 0}, 0.5f, false, 5},
      {"4.9 units at 0.5: 2.45 truncated", {4.9f, 0}, 0.5f, false, 2},
      {"4.9 units at 0.5, rope with a body", {4.9f, 0}, 0.5f, true, 2},
      {"10 units on a slant at 0.5", {6, -8}, 0.5f, true, 5},
      {"3 units at 2", {0, 3}, 2, false, 6},
      // The product of the floats rounds up to a whole number that the
      // same product in double falls just short of.
      {"10 units at 0.7: 7, not 6.99999988 truncated", {10, 0}, 0.7f, false, 7},
      {"10 units at 0.9: 9, not 8.99999976 truncated", {10, 0}, 0.9f, false, 9},
      {"10 units on a slant at 0.7", {-6, 8}, 0.7f, true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", RopeScene(c.end, c.resolution, c.ropeHasBody)));
    GameObject& ropeObject = *fresh.scene().FindByPath("Rope");
    RopeScript& rope = *ropeObject.GetComponent<RopeScript>();
    // No frame has run yet: loading the scene is enough to build the rope, so the positions below
    // are the starting ones, before physics moves anything.
    ASSERT_TRUE(rope.built());
    EXPECT_EQ(rope.pointCount(), c.points);
    EXPECT_EQ(ropeObject.GetComponent<LineRenderer>()->positionCount(), c.points);

    // Point 0 is the rope object itself, so n points leave n - 1 gaps. With 10 units and 5 points
    // the spacing is 10 / 4 = 2.5, which puts Joint_1 to Joint_4 at 2.5, 5, 7.5 and 10.
    const Vec3 spacing = c.end * (1.0f / static_cast<float>(c.points - 1));
    for (int i = 1; i < c.points; ++i) {
      GameObject* piece = fresh.scene().FindByPath("Rope/Joint_" + std::to_string(i));
      ASSERT_NE(piece, nullptr) << "Joint_" << i;
      EXPECT_EQ(piece, rope.segment(i));
      ExpectNear(piece->transform().position(), spacing * static_cast<float>(i), "segment position");
      auto* joint = piece->GetComponent<BallSocketJoint3D>();
      ASSERT_NE(joint, nullptr);
      // The segments form a chain: each connects back to the one before it, and the first to the
      // rope's own body, if it has one.
      Rigidbody3D* expected = i > 1 ? rope.segment(i - 1)->GetComponent<Rigidbody3D>()
                                    : ropeObject.GetComponent<Rigidbody3D>();  // none: a point in space
      EXPECT_EQ(joint->connectedBody(), expected) << "Joint_" << i;
      EXPECT_EQ(joint->swingAxis(), Vec3(1, 1, 1));
      EXPECT_EQ(joint->lowTwistLimit(), -100);
      EXPECT_EQ(joint->highTwistLimit(), 100);
      EXPECT_EQ(joint->swing1Limit(), 20);
      EXPECT_FLOAT_EQ(piece->GetComponent<Rigidbody3D>()->mass(), 0.1f);
      EXPECT_FLOAT_EQ(piece->GetComponent<Rigidbody3D>()->drag(), 0.1f);
    }
    // Segment numbers run from 1 to points - 1, so with 5 points Joint_4 is the last and a Joint_5
    // would be one too many.
    EXPECT_EQ(fresh.scene().FindByPath("Rope/Joint_" + std::to_string(c.points)), nullptr);
    ExpectNear(rope.segment(c.points - 1)->transform().position(), c.end, "the last segment is on the target");

    GameObject* end = fresh.scene().FindByPath("Rope/End");
    ASSERT_NE(end, nullptr) << "the target is now a child of the rope";
    ExpectNear(end->transform().position(), c.end, "the target keeps its place");
    // The joint that ties the target to the rope sits on the target, not on the last segment. That
    // is why it outlives a take-down, as the key tests below count on.
    auto holds = end->GetComponents<BallSocketJoint3D>();
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0]->connectedBody(), rope.segment(c.points - 1)->GetComponent<Rigidbody3D>());
  }
}

TEST_F(RopeTest, EndsCloserThanTwoOverResolutionBuildNothingAndSaySo) {
  struct Case {
    const char* name;
    Vec3 end;
    float resolution;
  };
  // The limit is two points, the least that leaves one segment and a spacing that does not divide
  // by zero. At 0.5 that takes 4 units: 3.9 * 0.5 = 1.95 truncates to 1.
  const Case cases[] = {
      {"3.9 units at 0.5", {3.9f, 0}, 0.5f},
      {"both ends in one place", {0, 0}, 0.5f},
      {"resolution 0", {10, 0}, 0},
      {"negative resolution", {10, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    // The capture has to start before the load, since the message is written while the scene
    // loads.
    fresh.log().StartCapture();
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", RopeScene(c.end, c.resolution)));
    RopeScript& rope = *fresh.scene().FindByPath("Rope")->GetComponent<RopeScript>();
    EXPECT_FALSE(rope.built());
    EXPECT_THAT(fresh.log().CapturedTexts(), Contains(HasSubstr("none built")));
    fresh.input().KeyEvent(Key::R, true);  // asking again changes nothing
    for (int i = 0; i < 5; ++i) fresh.Frame(0.02f);
    EXPECT_FALSE(rope.built());
    EXPECT_EQ(fresh.scene().FindByPath("Rope/Joint_1"), nullptr);
    // Found at the root and not under Rope, which shows the target was not made a child when
    // nothing was built.
    EXPECT_NE(fresh.scene().FindByPath("End"), nullptr) << "the target stays where it was";
    EXPECT_FALSE(fresh.scene().FindByPath("Rope")->GetComponent<LineRenderer>()->enabled);
  }
}

TEST_F(RopeTest, TheKeysTakeTheRopeDownAndBuildItAgainInThatOrderWithinAFrame) {
  struct Case {
    const char* name;
    std::vector<std::vector<Key>> frames;  // keys going down, frame by frame
    bool built;
    // Each build adds a joint to the target and taking down removes none, so this is 1 plus the
    // number of rebuilds.
    size_t targetJoints;
  };
  // The row with both keys in one frame fixes the order. D first gives down, then up, with 2
  // joints; R first would find the rope built and do nothing, and D would then leave it down with
  // 1 joint.
  const Case cases[] = {
      {"d takes it down", {{Key::D}}, false, 1},
      {"d, then r builds a second rope", {{Key::D}, {Key::R}}, true, 2},
      {"d and r in one frame: down, then up again", {{Key::D, Key::R}}, true, 2},
      {"r while built does nothing", {{Key::R}}, true, 1},
      {"d while taken down does nothing", {{Key::D}, {Key::D}}, false, 1},
      {"two rebuilds, three joints on the target", {{Key::D}, {Key::R}, {Key::D}, {Key::R}}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", RopeScene({10, 0}, 0.5f)));
    fresh.Frame(0.02f);
    for (const auto& keys : c.frames) {
      for (Key k : keys) fresh.input().KeyEvent(k, true);
      fresh.Frame(0.02f);
      // Without the release, the second D of the {D}, {D} row would be a key still held and not a
      // new press.
      for (Key k : keys) fresh.input().KeyEvent(k, false);
    }
    RopeScript& rope = *fresh.scene().FindByPath("Rope")->GetComponent<RopeScript>();
    EXPECT_EQ(rope.built(), c.built);
    EXPECT_EQ(fresh.scene().FindByPath("Rope/End")->GetComponents<BallSocketJoint3D>().size(), c.targetJoints);
    EXPECT_EQ(fresh.scene().FindByPath("Rope")->GetComponent<LineRenderer>()->enabled, c.built);
  }
}

TEST_F(RopeTest, TakingDownKeepsOnlyTheLastSegmentWhichTheTargetStillHolds) {
  Load(RopeScene({10, 0}, 0.5f));
  Run(5);
  std::vector<Ref<GameObject>> old;
  // A Ref turns false once its object is destroyed, which the checks after D need; plain pointers
  // would dangle there. Five points give the four segments collected here.
  for (int i = 1; i <= 4; ++i) old.emplace_back(Rope().segment(i));
  Press({Key::D});
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(old[i - 1]) << "Joint_" << i << " is destroyed";
  GameObject* last = engine.scene().FindByPath("Rope/Joint_4");
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(last, old[3].get());
  EXPECT_EQ(EndJoints()[0]->connectedBody(), last->GetComponent<Rigidbody3D>());
  // The count and the start positions are emptied although Joint_4 still exists: the segment left
  // over no longer belongs to the rope's own record.
  EXPECT_EQ(Rope().pointCount(), 0);
  EXPECT_TRUE(Rope().startPositions().empty());

  Press({Key::R});
  ASSERT_TRUE(Rope().built());
  auto holds = EndJoints();
  ASSERT_EQ(holds.size(), 2u);
  EXPECT_EQ(holds[0]->connectedBody(), last->GetComponent<Rigidbody3D>()) << "the old joint stays as it was";
  // The index is read from the new rope because the target has moved since the first build, and
  // the count follows the distance. Looking up by path would be ambiguous, as the leftover segment
  // stays under Rope with a name the new rope may use again.
  GameObject* newLast = Rope().segment(Rope().pointCount() - 1);
  EXPECT_NE(newLast, last);
  EXPECT_EQ(holds[1]->connectedBody(), newLast->GetComponent<Rigidbody3D>());
  EXPECT_EQ(Rope().segment(1)->name(), "Joint_1");
}

TEST_F(RopeTest, TheLineFollowsTheSegmentsAsPhysicsMovesThem) {
  Load(RopeScene({10, 0}, 0.5f));
  // The scene gives End no components at all, so a body found here can come just from building the
  // rope.
  ASSERT_NE(End().GetComponent<Rigidbody3D>(), nullptr) << "the target's joint gave it a body";
  Run(40);
  ASSERT_TRUE(Rope().built());
  EXPECT_LT(End().transform().position().y, -1.0f) << "the free end falls and swings";
  ASSERT_EQ(Line().positionCount(), 5);
  ExpectNear(Line().GetPosition(0), Object("Rope").transform().position(), "point 0 is the rope's own");
  // Stops at segment 3 because the line's last point is taken from the target and not from
  // Joint_4, although both start in the same place.
  for (int i = 1; i <= 3; ++i) ExpectNear(Line().GetPosition(i), Rope().segment(i)->transform().position(), "a segment");
  ExpectNear(Line().GetPosition(4), End().transform().position(), "the last point is the target's");
  EXPECT_TRUE(Line().enabled);
}

TEST_F(RopeTest, PlayerMovementDrivesTheBodySidewaysAtFiveAndLeavesTheFallAlone) {
  struct Case {
    const char* name;
    bool a, d;
    float vx;
  };
  // All rows start with a sideways push of 3, so the row with no key shows that the mover sets the
  // speed to 0 and does not merely add nothing.
  const Case cases[] = {
      {"no key: stopped, whatever pushed it", false, false, 0},
      {"A: left", true, false, -5},
      {"D: right", false, true, 5},
      {"A and D: A wins", true, true, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto engineOfRow = FreshEngine();
    EngineRoot& fresh = *engineOfRow;
    // Both start pushed sideways; only the mover's twin keeps that push.
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", R"({"objects": [
      {"name": "Box", "components": [{"type": "Rigidbody2D", "velocity": [3, 2]},
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PlayerMovement", "Speed": 2}]},
      {"name": "Twin", "position": [20, 0], "components": [{"type": "Rigidbody2D", "velocity": [3, 2]},
        {"type": "BoxCollider2D", "size": [1, 1]}]}]})"));
    // The keys are never released, so they count as held through all 20 frames.
    if (c.a) fresh.input().KeyEvent(Key::A, true);
    if (c.d) fresh.input().KeyEvent(Key::D, true);
    for (int i = 0; i < 20; ++i) {
      fresh.Frame(0.02f);
      Rigidbody2D& box = *fresh.scene().FindByPath("Box")->GetComponent<Rigidbody2D>();
      Rigidbody2D& twin = *fresh.scene().FindByPath("Twin")->GetComponent<Rigidbody2D>();
      if (i == 0) continue;  // the keys are read in the first frame's update, after its physics step
      ASSERT_FLOAT_EQ(box.velocity().x, c.vx) << "frame " << i;
      // The twin falls under the same gravity from the same upward push of 2, so comparing with it
      // needs no formula for the fall. It stands 20 units away, so the two boxes cannot touch.
      ASSERT_NEAR(box.velocity().y, twin.velocity().y, 1e-4) << "frame " << i;
    }
    // The scene asks for a Speed of 2, yet the component ends up with 5: the authored value does
    // not take effect.
    EXPECT_EQ(fresh.scene().FindByPath("Box")->GetComponent<PlayerMovement>()->Speed, 5);
  }
}

// The shipped demo: in the build's scene list, its rope hangs and swings, the
// keys take it down and back, and A moves the box.
TEST_F(RopeTest, TheRopeDemoSceneHangsARopeThatTheKeysTakeDownAndRebuild) {
  std::string error;
  // Read separately because the scene list to check is the shipped project's, while the fixture's
  // engine may run on test settings.
  const auto project = ProjectSettings::LoadFile(IDEORA_SOURCE_DIR "/assets/project.json", error);
  ASSERT_TRUE(project) << error;
  EXPECT_THAT(project->scenes, Contains("RopeDemo"));

  ASSERT_TRUE(engine.scenes().LoadNow("RopeDemo")) << ::testing::PrintToString(engine.log().CapturedTexts());
  ASSERT_TRUE(Rope().built());
  const Vec3 start = End().transform().position();
  Run(30);
  EXPECT_LT(End().transform().position().y, start.y - 1) << "the weight swings down";
  EXPECT_TRUE(Line().enabled);

  // Taken before the keys, as D is also the mover's key for right and can nudge the box that way.
  // Twenty frames of A at 5 units a second and 0.02 s a frame are about 2 units, well past the 1
  // asked for.
  const float boxX = Object("Box").transform().position().x;
  Press({Key::D});
  EXPECT_FALSE(Rope().built());
  EXPECT_FALSE(Line().enabled);
  Press({Key::R});
  EXPECT_TRUE(Rope().built());
  // One joint from the load and one from R: taking the rope down left the first in place.
  EXPECT_EQ(EndJoints().size(), 2u);
  engine.input().KeyEvent(Key::A, true);
  Run(20);
  EXPECT_LT(Object("Box").transform().position().x, boxX - 1);
}

// Let go, the weight lands on the demo's floor, and a rope built again from
// there hangs above it, not through it.
TEST_F(RopeTest, TheRopeDemosWeightLandsOnTheFloorAndTheRopeIsRebuiltAboveIt) {
  ASSERT_TRUE(engine.scenes().LoadNow("RopeDemo"));
  Run(2);
  Press({Key::D});
  // At 0.02 s a frame this is six seconds, time for the weight to fall and settle before its
  // height is measured.
  Run(300);
  // Repeats the height of the floor in the RopeDemo scene, so it must change along with that
  // scene. The weight's centre is expected 0.35 above it, at -6.15.
  constexpr float kFloorTop = -6.5f;
  EXPECT_NEAR(End().transform().position().y, kFloorTop + 0.35f, 0.05f) << "rests on the floor";
  Press({Key::R});
  Run(120);
  // Goes through the whole scene and not just the new segments, so any leftover piece with a
  // sphere collider must be above the floor as well.
  for (const auto& o : engine.scene().objects()) {
    if (o->GetComponent<SphereCollider3D>()) {
      EXPECT_GT(o->transform().position().y, kFloorTop) << o->name();
    }
  }
}

}  // namespace
}  // namespace ideora::testing
