// Frame order and component lifecycle.
#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, AwakeBeforeStartBeforeFirstUpdateAndStartOnce) {
  // Loading alone gives Awake and OnEnable. Start waits for the first frame, where it runs even
  // before FixedUpdate.
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  EXPECT_THAT(Recorder::events, ElementsAre("A:Awake", "A:OnEnable"));  // at creation
  Recorder::events.clear();
  Run(2, 0.02f);  // one fixed step per frame
  EXPECT_THAT(Recorder::events, ElementsAre("A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate",
                                            "A:FixedUpdate", "A:Update", "A:LateUpdate"));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeNotFrames) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
  // Time left over carries into the next frame. Two frames of 0.05 s make 0.10 s, or 5 steps: 2 in
  // the first and 3 in the second. Four of 0.01 s make 2 steps and three of 1/150 s make 1. Each
  // case ends on a whole step, so nothing spills into the next case on the same engine.
  struct Case {
    float dt;
    int frames;
    int fixedSteps;
  };
  // 0.02 s steps: a slow frame catches up, fast frames wait for a whole step.
  for (const Case c : {Case{0.05f, 2, 5}, Case{0.01f, 4, 2}, Case{1.0f / 150, 3, 1}}) {
    Recorder::events.clear();
    // Fixed time keeps growing across the cases, so only the difference is compared.
    const double before = engine.time().fixedTime;
    Run(c.frames, c.dt);
    const auto fixed = std::count(Recorder::events.begin(), Recorder::events.end(), "A:FixedUpdate");
    EXPECT_EQ(fixed, c.fixedSteps) << "dt " << c.dt;
    EXPECT_NEAR(engine.time().fixedTime - before, c.fixedSteps * 0.02, 1e-6);
  }
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndAddedComponentStartsNextFrame) {
  Load(R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Recorder", "fixed": false}]},
                       {"name": "On"}]})");
  Run(1);
  // An object that loads inactive does not even get Awake. It comes when the object is first
  // activated.
  EXPECT_TRUE(Recorder::events.empty());
  Object("Off").SetActive(true);
  EXPECT_THAT(Recorder::events, ElementsAre("Off:Awake", "Off:OnEnable"));
  Recorder::events.clear();
  // Awake and OnEnable have already run when AddComponent returns. Turning off recordFixed keeps
  // FixedUpdate out of the lists below, where its count would depend on the frame length.
  Object("On").AddComponent<Recorder>()->recordFixed = false;
  EXPECT_THAT(Recorder::events, ElementsAre("On:Awake", "On:OnEnable"));
  Recorder::events.clear();
  Run(1);
  // Phases run across all objects, not object by object: both Starts come before any Update, and
  // both Updates before any LateUpdate.
  EXPECT_THAT(Recorder::events, ElementsAre("Off:Start", "On:Start", "Off:Update", "On:Update", "Off:LateUpdate",
                                            "On:LateUpdate"));
  Recorder::events.clear();
  Object("Off").SetActive(false);
  Run(1);
  // Deactivating gives OnDisable and nothing more: no updates follow, and no OnDestroy, as the
  // object still exists.
  EXPECT_THAT(Recorder::events, ElementsAre("Off:OnDisable", "On:Update", "On:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  Load(R"({"objects": [{"name": "P", "components": [{"type": "Recorder", "fixed": false}],
                        "children": [{"name": "C", "components": [{"type": "Recorder", "fixed": false}]}]}]})");
  Run(1);
  Recorder::events.clear();
  // A Ref turns false when its object is destroyed, so it can be tested afterwards where a plain
  // pointer would dangle.
  Ref<GameObject> child = &Object("P/C");
  engine.scene().Destroy(Object("P"));
  EXPECT_TRUE(child);  // still there until the frame's destroy point
  Run(1);
  EXPECT_FALSE(child);
  EXPECT_EQ(engine.scene().Find("P"), nullptr);
  // Both objects still get their whole last frame. Then the parent is taken down before the child,
  // each with OnDisable followed by OnDestroy.
  EXPECT_THAT(Recorder::events, ElementsAre("P:Update", "C:Update", "P:LateUpdate", "C:LateUpdate", "P:OnDisable",
                                            "P:OnDestroy", "C:OnDisable", "C:OnDestroy"));
}

TEST_F(LifecycleTest, RoutineWaitsCountGameTime) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fixed": false, "routine": true}]}]})");
  Run(7, 0.1f);
  std::vector<std::string> steps;
  for (const auto& e : Recorder::events)
    if (e.find(":r") != std::string::npos) steps.push_back(e);
  // Started in frame 0 at t = 0.1; 0.4 s later is frame 4; then the next
  // frame, and the end of that same frame.
  EXPECT_THAT(steps, ElementsAre("A:r0@0", "A:r1@4", "A:r2@5", "A:r3@5"));
}

TEST_F(LifecycleTest, RoutineEndsWithItsComponent) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fixed": false, "routine": true}]}]})");
  // Two frames of 0.1 s start the routine but leave it inside its 0.4 s wait.
  Run(2, 0.1f);
  engine.scene().Destroy(Object("A"));
  // Six more frames run well past the end of that wait, so a routine that outlived its component
  // would have recorded r1.
  Run(6, 0.1f);
  for (const auto& e : Recorder::events) EXPECT_EQ(e.find(":r1"), std::string::npos) << e;
  // The routine has to be gone from the scheduler, not merely silent.
  EXPECT_EQ(engine.routines().count(), 0u);
}

struct Thrower final : ComponentOf<Thrower> {
  static constexpr const char* kTypeName = "Thrower";
  void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ExceptionInAComponentIsLoggedAndTheFrameGoesOn) {
  Load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fixed": false}]}]})");
  // The component that throws sits on the same object as the recorder, and LateUpdate belongs to a
  // later phase, so seeing it shows that neither the object nor the frame was abandoned.
  Object("A").AddComponent<Thrower>();
  Run(1);
  EXPECT_THAT(Recorder::events, ::testing::Contains("A:LateUpdate"));
  // The log line names the component type, the object and the text of the exception.
  EXPECT_THAT(engine.log().CapturedTexts(), ::testing::Contains("Thrower on 'A' failed: boom"));
}

}  // namespace
}  // namespace ideora::testing
