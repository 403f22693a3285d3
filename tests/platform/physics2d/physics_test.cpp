// Physics through scene objects: point queries, contact and trigger
// callbacks, the layer matrix, constraints, target joint, mass, and bodies
// that come after an idle empty world.
#include <box2d/box2d.h>
#include <gmock/gmock.h>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/target_joint2d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Adds a reader for the shared Recorder::events log, so a test can load a scene, run it, and then
// compare what one object heard, in order.
class PhysicsTest : public EngineTest {
 protected:
  // Returns the log entries that begin with the prefix, in recorded order. Passing the colon too,
  // as in "Ball:", keeps out an object whose name merely starts the same. The life-cycle words are
  // looked for anywhere in the entry, so an object with "Start" or "Update" in its name would lose
  // all its events here.
  std::vector<std::string> Events(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : Recorder::events)
      if (e.rfind(prefix, 0) == 0 && e.find("Update") == std::string::npos && e.find("Start") == std::string::npos &&
          e.find("Awake") == std::string::npos && e.find("OnEnable") == std::string::npos)
        out.push_back(e);
    return out;
  }
};

// The ball's rigid body and its circle sit on different objects, parent and child, so callbacks
// show which of the two gets named. Ground has no rigid body. Its top is at -1 + 0.5 = -0.5, so a
// ball of radius 0.5 comes to rest with its centre at y = 0.
constexpr const char* kGroundAndBall = R"({"objects": [
  {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]},
                                                          {"type": "Recorder", "fixed": false}]},
  {"name": "Ball", "position": [0, 1], "components": [{"type": "Rigidbody2D"}, {"type": "Recorder", "fixed": false}],
   "children": [{"name": "Shape", "components": [{"type": "CircleCollider2D", "radius": 0.5},
                                                 {"type": "Recorder", "fixed": false}]}]}]})";

TEST_F(PhysicsTest, ContactsNameTheOtherBodysObject) {
  Load(kGroundAndBall);
  Run(60);
  // The ground hears of the body's object (its rigid body's), not the child
  // collider; both sides of the ball hear of the ground's collider object.
  EXPECT_THAT(Events("Ground:"), ElementsAre("Ground:Enter Ball"));
  // ElementsAre matches the whole list, so a second Enter or a stray Exit while the ball settles
  // would fail as well.
  EXPECT_THAT(Events("Shape:"), ElementsAre("Shape:Enter Ground"));
  EXPECT_THAT(Events("Ball:"), ElementsAre("Ball:Enter Ground"));
  EXPECT_NEAR(Object("Ball").transform().position().y, -0.5f + 0.5f, 0.05f);  // resting on the ground
}

// Destroys whatever hits it and makes a new body, all inside the callback.
struct Smasher final : ComponentOf<Smasher> {
  static constexpr const char* kTypeName = "Smasher";
  // Box2D forbids creating or destroying bodies while its world is locked in a step, so doing both
  // from a collision callback checks that the engine delivers it, or defers the work, in a way
  // that keeps to that rule.
  void OnCollisionEnter2D(const Collision2D& c) override {
    gameObject().scene().Destroy(*c.gameObject);
    GameObject& made = gameObject().scene().CreateObject("Made");
    // The ground is 10 wide and centred on x = 0, so it ends at x = 5.
    made.transform().SetPosition({8, 0, 0});  // beside the ground: free to fall
    made.AddComponent<Rigidbody2D>();
    made.AddComponent<CircleCollider2D>();
  }
};

TEST_F(PhysicsTest, DestroyingABodyInACallbackIsSafeAndTellsTheOtherSide) {
  Load(kGroundAndBall);
  // Added after loading, so Ground carries both the Recorder and the Smasher and the log still
  // shows what it heard.
  Object("Ground").AddComponent<Smasher>();
  Run(60);
  EXPECT_EQ(engine.scene().Find("Ball"), nullptr);
  // The exit comes from the destruction, not from the shapes moving apart, and must still carry
  // the destroyed object's name.
  EXPECT_THAT(Events("Ground:"), Contains("Ground:Exit Ball"));
  ASSERT_NE(engine.scene().Find("Made"), nullptr);
  EXPECT_LT(Object("Made").transform().position().y, -1.0f);  // it fell: it was simulated
}

TEST_F(PhysicsTest, TriggersReportOverlapsButNoContacts) {
  Load(R"({"objects": [
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true},
                                    {"type": "Recorder", "fixed": false}]},
    {"name": "Ball", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})");
  Run(90);
  // The zone spans y from -0.5 to 0.5, so a ball of radius 0.3 enters with its centre at 0.8 and
  // leaves at -0.8. The exact list also rules out a plain "Enter Ball", which would mean a solid
  // contact.
  EXPECT_THAT(Events("Zone:"), ElementsAre("Zone:TriggerEnter Ball", "Zone:TriggerExit Ball"));
  EXPECT_LT(Object("Ball").transform().position().y, -2.0f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  struct Case {
    bool ignore;
    bool fallsThrough;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    Load(R"({"objects": [
      {"name": "Floor", "layer": "OnDraw", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
      {"name": "Ball", "layer": "OnDraw", "position": [0, 2], "components": [{"type": "Rigidbody2D"},
                                                                           {"type": "CircleCollider2D"}]}]})");
    // Both objects are on OnDraw, so the pair is that layer with itself, given here by index. It
    // is set before the first step, and explicitly in both rows, so neither relies on the matrix's
    // earlier state.
    engine.physics().IgnoreLayerCollision(8, 8, c.ignore);
    Run(60);
    // The floor's underside is at -0.5, so a centre below -1 can only mean that the ball went
    // through or past it.
    EXPECT_EQ(Object("Ball").transform().position().y < -1.0f, c.fallsThrough) << "ignore " << c.ignore;
  }
}

TEST_F(PhysicsTest, PointQueryFindsTheColliderOnAMaskedLayer) {
  Load(R"({"objects": [
    {"name": "OnA", "layer": "A", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
    {"name": "OnB", "layer": "B", "position": [0.5, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
    {"name": "Sleeper", "layer": "B", "position": [5, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                                                         {"type": "CircleCollider2D"}]}]})");
  Run(200);  // long enough for the free body to fall asleep
  // Bits 10 and 11 select the layers the scene calls A and B.
  const LayerMask a{1u << 10}, b{1u << 11}, none{0};
  struct Case {
    Vec2 point;
    LayerMask mask;
    const char* expected;  // nullptr: nothing
  };
  // OnA covers x from -1 to 1 and OnB from -0.5 to 1.5, so -0.8 lies only in OnA and 1.2 only in
  // OnB. The origin lies in both, which leaves the empty mask as the sole reason to find nothing
  // there. At (9, 9) the mask admits all layers but no shape is near.
  const Case cases[] = {
      {{-0.8f, 0}, a, "OnA"}, {{-0.8f, 0}, b, nullptr}, {{1.2f, 0}, b, "OnB"}, {{1.2f, 0}, a, nullptr},
      {{0, 0}, none, nullptr}, {{5, 0}, b, "Sleeper"},  {{9, 9}, LayerMask{~0u}, nullptr},
  };
  for (const Case& c : cases) {
    Collider2D* hit = engine.physics().OverlapPoint(c.point, c.mask);
    // A miss is a null collider, so both sides turn null into "none" before comparing.
    EXPECT_EQ(hit ? hit->gameObject().name() : "none", c.expected ? c.expected : "none")
        << "at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(PhysicsTest, ConstraintsHoldABodyUntilCleared) {
  Load(R"({"objects": [{"name": "Held", "position": [1, 2], "rotation": 30,
    "components": [{"type": "Rigidbody2D", "freezePositionX": true, "freezePositionY": true, "freezeRotation": true},
                   {"type": "BoxCollider2D"}]}]})");
  Run(50);
  EXPECT_NEAR(Object("Held").transform().position().y, 2, 0.01);
  // The scene gives the rotation in degrees, while the transform reports radians.
  EXPECT_NEAR(Object("Held").transform().rotation(), 30 * kDegToRad, 1e-3);
  // A body held still this long may have fallen asleep, and Box2D applies no gravity to sleepers,
  // so the release must also get it moving.
  Object("Held").GetComponent<Rigidbody2D>()->SetConstraints(kFreezeNone);
  Run(50);
  EXPECT_LT(Object("Held").transform().position().y, 0);
}

TEST_F(PhysicsTest, FreezingOrReleasingRotationKeepsTheMassSet) {
  Load(R"({"objects": [{"name": "Ball", "components": [
    {"type": "Rigidbody2D", "mass": 1, "freezePositionX": true, "freezePositionY": true, "freezeRotation": true},
    {"type": "CircleCollider2D", "radius": 0.35}]}]})");
  auto* rb = Object("Ball").GetComponent<Rigidbody2D>();
  // Box2D recomputes a body's mass from its fixtures when fixed rotation is switched on or off.
  // Starting fully frozen, this order releases rotation, freezes it, keeps it frozen while
  // position freezes too, and releases it again.
  for (std::int32_t constraints : {kFreezeNone, kFreezeRotation, kFreezeAll, kFreezeNone}) {
    rb->SetConstraints(constraints);
    EXPECT_FLOAT_EQ(rb->body()->GetMass(), 1.0f) << "constraints " << constraints;  // not the circle's area, 0.385
  }
  // Box2D drops the rotational inertia of a body with fixed rotation, so after the last release it
  // must be back or the ball could not be spun.
  EXPECT_GT(rb->body()->GetInertia(), 0.0f);
}

TEST_F(PhysicsTest, TargetJointPullsItsBodyToTheTarget) {
  // Gravity is off because a soft joint would otherwise settle a little below its target.
  Load(R"({"objects": [{"name": "Pointer", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
    {"type": "CircleCollider2D", "radius": 0.1}, {"type": "TargetJoint2D", "frequency": 5, "dampingRatio": 1}]}]})");
  Object("Pointer").GetComponent<TargetJoint2D>()->SetTarget({3, -2});
  Run(100);
  const Vec3 p = Object("Pointer").transform().position();
  EXPECT_NEAR(p.x, 3, 0.01);
  EXPECT_NEAR(p.y, -2, 0.01);
}

TEST_F(PhysicsTest, MassIsAsSetAndTheCentreOfMassCanBeMoved) {
  Load(R"({"objects": [{"name": "Box", "components": [{"type": "Rigidbody2D", "mass": 2.5, "gravityScale": 0},
                                                      {"type": "BoxCollider2D", "size": [4, 1]}]}]})");
  auto* rb = Object("Box").GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
  EXPECT_EQ(rb->centerOfMass(), (Vec2{0, 0}));
  rb->SetCenterOfMass({1.5f, 0});
  Object("Box").GetComponent<BoxCollider2D>()->SetSize({4, 2});  // new shapes keep the set centre
  EXPECT_EQ(rb->centerOfMass(), (Vec2{1.5f, 0}));
  rb->SetKinematic(true);
  rb->SetKinematic(false);
  EXPECT_FLOAT_EQ(rb->mass(), 2.5f);
}

}  // namespace
}  // namespace ideora::testing

namespace ideora::testing {
namespace {

// With no rigid body to carry it, the collider has to follow both the move and the new scale from
// its transform.
TEST_F(PhysicsTest, ABodylessColliderMovedAndScaledInOneFrameSitsOnItsTransform) {
  struct Case {
    const char* name;
    Vec3 move, scaleBy;
  };
  // The scale is added to the current one. In the first row the centre goes from -3 to -3.5 and
  // the half height from 0.5 to 0.8, so the top ends at -2.7.
  const Case cases[] = {{"moved and stretched", {0, -0.5f, 0}, {0, 0.6f, 0}},
                        {"moved only", {1, 0, 0}, {0, 0, 0}},
                        {"stretched only", {0, 0, 0}, {1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(R"({"objects": [{"name": "Floor", "position": [0, -3], "components": [{"type": "BoxCollider2D", "size": [4, 1]}]}]})");
    // Lets the collider settle at its old place first, so the change below is an update and not
    // part of its creation.
    Run(1);
    Transform& t = Object("Floor").transform();
    t.SetPosition(t.position() + c.move);
    t.SetLocalScale(t.localScale() + c.scaleBy);
    Run(1);
    const Vec3 at = t.position(), scale = t.localScale();
    const float halfHeight = 0.5f * scale.y, halfWidth = 2 * scale.x;
    Collider2D& floor = *Object("Floor").GetComponent<Collider2D>();
    // Points 0.01 to either side of the edges catch a half-applied change. In the first row, a
    // move without the stretch would leave the top at -3 and miss the point at -2.71, while a
    // stretch without the move would put it at -2.2 and wrongly contain -2.69.
    EXPECT_TRUE(floor.ContainsPoint({at.x, at.y + halfHeight - 0.01f}));
    EXPECT_TRUE(floor.ContainsPoint({at.x + halfWidth - 0.01f, at.y - halfHeight + 0.01f}));
    EXPECT_FALSE(floor.ContainsPoint({at.x, at.y + halfHeight + 0.01f}));
    EXPECT_FALSE(floor.ContainsPoint({at.x, at.y - halfHeight - 0.01f}));
  }
}

// A menu's world holds no body, and Box2D's step is skipped for it. The
// first scene with bodies must then move them exactly as a fresh engine
// does, whether the world had stepped bodies before or never.
TEST_F(PhysicsTest, BodiesLoadedAfterAnIdleEmptyWorldMoveAsInAFreshOne) {
  auto fresh = [] {
    auto e = std::make_unique<EngineRoot>(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
    e->log().MuteStderr(true);
    return e;
  };
  auto ballAfter = [](EngineRoot& e, int frames) {
    if (!e.scenes().LoadNowFromJson("Test", kGroundAndBall)) return Vec3{};
    for (int i = 0; i < frames; ++i) e.Frame(0.02f);
    return e.scene().FindByPath("Ball")->transform().position();
  };
  constexpr int kFrames = 60;  // falls, lands and settles on the ground
  const auto reference = fresh();
  const Vec3 expected = ballAfter(*reference, kFrames);
  ASSERT_LT(expected.y, 1.0f);

  for (const bool playedBefore : {false, true}) {
    SCOPED_TRACE(playedBefore ? "after a scene with bodies" : "from the start");
    const auto e = fresh();
    if (playedBefore) ballAfter(*e, kFrames);
    ASSERT_TRUE(e->scenes().LoadNowFromJson("Menu", R"({"objects": [{"name": "Title"}]})"));
    for (int i = 0; i < 30; ++i) e->Frame(0.02f);
    const Vec3 p = ballAfter(*e, kFrames);
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
  }
}

}  // namespace
}  // namespace ideora::testing

namespace ideora::testing {
namespace {

// A thin bar falling fast onto another held in the air, crossing it, as a
// stroke falls onto a pile that holds the one below. Tested only where each
// step leaves it, the falling bar passes into the held one; swept, it lands
// on it, and once it rests it is tested the cheap way again. A trigger on a
// joint (the finger's pointer) in the way changes nothing.
TEST_F(PhysicsTest, AFastThinBarLandsOnAnotherOnlyWhenSwept) {
  struct Case {
    const char* name;
    CollisionDetection mode;
    bool pointerInTheWay;
    bool landsOnTop;
  };
  for (const Case& c : {Case{"discrete", CollisionDetection::Discrete, false, false},
                        Case{"continuous", CollisionDetection::Continuous, false, true},
                        Case{"continuous past the pointer", CollisionDetection::Continuous, true, true}}) {
    SCOPED_TRACE(c.name);
    Load(std::string(R"({"objects": [
      {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
      {"name": "Posts", "position": [0, 0], "components": [{"type": "PolygonCollider2D", "paths": [
        [[-1.5, -0.5], [-1.3, -0.5], [-1.3, 0.9], [-1.5, 0.9]], [[1.3, -0.5], [1.5, -0.5], [1.5, 0.9], [1.3, 0.9]]]}]},
      {"name": "Held", "position": [0, 1], "components": [{"type": "Rigidbody2D", "mass": 20}, {"type": "BoxCollider2D", "size": [3, 0.2]}]},
      {"name": "Falling", "position": [0, 4], "rotation": 40, "components": [
        {"type": "Rigidbody2D", "velocity": [0, -30]}, {"type": "BoxCollider2D", "size": [3, 0.2]}]})") +
         (c.pointerInTheWay ? R"(, {"name": "Pointer", "position": [0, 1.5], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}, {"type": "TargetJoint2D"}]})" : "") + "]}");
    if (c.pointerInTheWay) Object("Pointer").GetComponent<TargetJoint2D>()->SetTarget({0, 1.5f});
    auto* falling = Object("Falling").GetComponent<Rigidbody2D>();
    falling->SetCollisionDetection(c.mode);
    Run(100);
    const float held = Object("Held").transform().position().y, y = Object("Falling").transform().position().y;
    EXPECT_EQ(y > held, c.landsOnTop) << "the falling bar ended at " << y;
    EXPECT_FALSE(falling->body()->IsBullet());
  }
}

// Box2D knows no rolling resistance: a wheel set rolling slowly on flat
// ground rolls on for ever and never sleeps. The rest drag stops a body
// that only creeps; one rolling at a speed a player sees keeps it.
TEST_F(PhysicsTest, ARestDragStopsACreepingWheelButNotARollingOne) {
  struct Case {
    const char* name;
    float speed;     // given as it lands, units a second
    float restDrag;
    bool asleep;     // after four seconds
    float keeps;     // at least this share of its rolling speed after two seconds
  };
  for (const Case& c : {Case{"creeping, left to Box2D", 0.15f, 0, false, 0.8f},
                        Case{"creeping, with a rest drag", 0.15f, 4, true, 0},
                        Case{"rolling, with a rest drag", 3, 4, false, 0.9f}}) {
    SCOPED_TRACE(c.name);
    Load(R"({"objects": [
      {"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Wheel", "position": [-10, 0.01], "components": [
        {"type": "Rigidbody2D", "restDrag": )" + std::to_string(c.restDrag) + R"(, "velocity": [)" +
         std::to_string(c.speed) + R"(, 0]}, {"type": "CircleCollider2D", "radius": 0.5}]}]})");
    auto* wheel = Object("Wheel").GetComponent<Rigidbody2D>();
    Run(25);  // friction turns the slide into rolling
    const float rolling = wheel->velocity().x;
    Run(100);
    EXPECT_GE(wheel->velocity().x, c.keeps * rolling);
    Run(75);
    EXPECT_EQ(!wheel->IsAwake(), c.asleep) << "speed " << wheel->velocity().x;
  }
}

// A body slipping a hair now and then never stays under Box2D's own sleep
// speeds for long; here, one sliding on ice down a slope of a degree, held
// to a creep by its rest drag. An island made only of such resting bodies
// sleeps all the same, with its pose written back, unless the world's
// sleeping is off; an island holding any other body is left to Box2D.
TEST_F(PhysicsTest, AnIslandOfRestingBodiesSleepsUnlessAnotherBodyIsInIt) {
  struct Case {
    const char* name;
    bool riderWithoutRestDrag;  // a body without a rest drag riding on it
    bool worldSleeps;
    bool asleep;
  };
  for (const Case& c : {Case{"alone", false, true, true}, Case{"with a rider", true, true, false},
                        Case{"alone, sleeping off", false, false, false}}) {
    SCOPED_TRACE(c.name);
    engine.physics().DefineMaterial("Ice", {0, 0});
    Load(std::string(R"({"objects": [
      {"name": "Slope", "rotation": -1, "components": [{"type": "BoxCollider2D", "size": [40, 1], "sharedMaterial": "Ice"}]},
      {"name": "Sled", "position": [0, 0.75], "rotation": -1, "components": [
        {"type": "Rigidbody2D", "restDrag": 4}, {"type": "BoxCollider2D", "size": [1, 0.5], "sharedMaterial": "Ice"}]})") +
         (c.riderWithoutRestDrag ? R"(, {"name": "Rider", "position": [0, 1.25], "rotation": -1, "components": [
        {"type": "Rigidbody2D", "mass": 0.1}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})" : "") + "]}");
    engine.physics().world().SetAllowSleeping(c.worldSleeps);
    auto* sled = Object("Sled").GetComponent<Rigidbody2D>();
    Run(100);
    EXPECT_EQ(!sled->IsAwake(), c.asleep) << "sliding at " << Length(sled->velocity());
    EXPECT_NEAR(Object("Sled").transform().position().x, sled->body()->GetPosition().x, 1e-6);
  }
}

// A body follows its object however the object's pose changed from code:
// moved under another parent too, whatever the parents' own histories.
TEST_F(PhysicsTest, ABodyMovedUnderAnotherParentIsPlacedWhereItsObjectNowIs) {
  Load(R"({"objects": [
    {"name": "A", "position": [-3, 0]},
    {"name": "B", "position": [3, 0]},
    {"name": "C", "position": [0, 2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})");
  GameObject& a = Object("A");
  GameObject& b = Object("B");
  GameObject& c = Object("C");
  c.transform().SetParent(&a.transform());
  // A has been set from code once more than B.
  a.transform().SetPosition({-3, 0, 0});
  a.transform().SetPosition({-3, 0, 0});
  b.transform().SetPosition({3, 0, 0});
  Run(1);
  ASSERT_NEAR(c.GetComponent<Rigidbody2D>()->position().x, -3, 1e-4);
  c.transform().SetParent(&b.transform());  // the local pose stays: the object is now at x = 3
  Run(1);
  EXPECT_NEAR(c.transform().position().x, 3, 1e-4);
  EXPECT_NEAR(c.GetComponent<Rigidbody2D>()->position().x, 3, 1e-4);
}

}  // namespace
}  // namespace ideora::testing
