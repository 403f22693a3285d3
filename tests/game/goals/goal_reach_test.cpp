// A level that can no longer be won: which bodies each goal detector needs,
// when they count as out of play, and the failed panel of a drawing level.
#include <gmock/gmock.h>

#include <functional>

#include "game/drawing/drawing_manager.h"
#include "game/goals/countdown_goal.h"
#include "game/goals/goal_watch.h"
#include "game/goals/instant_goal.h"
#include "game/screens/settings_popup.h"
#include "game/state/settings.h"
#include "game/text/notice_table.h"
#include "platform/render/camera_component.h"
#include "platform/ui/text.h"
#include "tests/support/ad_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::UnorderedElementsAreArray;

using AddGoal = std::function<GoalDetector*(GameObject&)>;

// Makes a function that adds a T and returns it as a GoalDetector pointer, so one table can hold
// detectors of different types. It compiles only for a T that converts to GoalDetector.
template <class T>
AddGoal Add() {
  return [](GameObject& o) { return o.AddComponent<T>(); };
}

// A camera showing x in [-4.5, 4.5] and y in [-8, 8] on the 720x1280 frame,
// the kit's ground, and loose bodies of each kind.
class GoalReachTest : public EngineTest {
 public:
  // Place and Destroy are public because the case tables call them through a GoalReachTest
  // reference. The body of a TEST_F is a derived class, which may not reach protected members that
  // way.
  void Place(const std::string& name, Vec2 at) { Object(name).transform().SetPosition({at.x, at.y, 0}); }
  void Destroy(const std::string& name) { engine.scene().Destroy(Object(name)); }

 protected:
  // Must stay declared before dataDir, which is built from its path and so has to be destroyed
  // first.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // The loose bodies have no collider or rigid body, so they stay exactly where a case puts them.
  // Neither goal object has a detector yet: each test adds its own. Rock has no tag and must turn
  // up in no detector's list.
  void SetUp() override {
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 8}]},
      {"name": "Settings", "components": [{"type": "Settings"}]},
      {"name": "Ground", "tag": "Ground", "position": [0, -7], "components": [{"type": "BoxCollider2D", "size": [9, 1]}]},
      {"name": "Goal", "position": [0, 2]},
      {"name": "Other goal", "position": [0, 4]},
      {"name": "Ball1", "tag": "Target", "position": [-2, 0]},
      {"name": "Ball2", "tag": "Target", "position": [2, 0]},
      {"name": "Box", "tag": "Gravity", "position": [0, 0]},
      {"name": "Rock", "position": [1, 0]}]})");
  }
  // Worked out afresh on each call, so a ground moved by the test is taken into account.
  Playfield Field() { return PlayfieldOf(*Camera::Main(engine), engine.scene().Find("Ground")); }
  static std::vector<std::string> Names(const GoalNeed& need) {
    std::vector<std::string> names;
    for (const auto& body : need.bodies) names.push_back(body->name());
    return names;
  }
};

TEST_F(GoalReachTest, EachDetectorNeedsItsObjectAndEnoughOfTheBodiesItCounts) {
  struct Case {
    const char* detector;
    AddGoal add;
    std::vector<std::string> bodies;
    int count;
  };
  const AddGoal countOfTwo = [](GameObject& o) {
    auto* goal = o.AddComponent<CheckCompletedCount>();
    goal->TargetCounts = 2;
    return goal;
  };
  const Case cases[] = {
      {"CheckCompleted", Add<CheckCompleted>(), {"Ball1", "Ball2"}, 1},
      {"GravityCheckCompleted", Add<GravityCheckCompleted>(), {"Box"}, 1},
      {"CountOne", Add<CountOne>(), {"Ball1", "Ball2"}, 1},
      {"CountTwo", Add<CountTwo>(), {"Ball1", "Ball2"}, 2},
      {"CheckCompletedCount of 2", countOfTwo, {"Ball1", "Ball2"}, 2},
      // Met by keeping the targets away: losing them does no harm.
      {"LiftObject", Add<LiftObject>(), {"Ball1", "Ball2"}, 0},
      // Met by strokes, and the player can always draw another.
      {"AnythingTouch", Add<AnythingTouch>(), {}, 0},
      {"Trigger_AnythingTouch", Add<Trigger_AnythingTouch>(), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detector);
    // Detectors of earlier cases stay on "Goal", which does no harm here because each new one is
    // asked for its own need directly.
    const GoalNeed need = c.add(Object("Goal"))->Need();
    EXPECT_EQ(need.holder.get(), &Object("Goal"));
    EXPECT_EQ(need.count, c.count);
    EXPECT_THAT(Names(need), UnorderedElementsAreArray(c.bodies));
  }
}

TEST_F(GoalReachTest, ThePlayfieldIsTheViewWithAMarginAndReachesBelowTheGround) {
  // This copy keeps the bounds from before the ground is moved below.
  const Playfield field = Field();
  EXPECT_FLOAT_EQ(field.left, -4.5f - Playfield::kMargin);
  EXPECT_FLOAT_EQ(field.right, 4.5f + Playfield::kMargin);
  EXPECT_FLOAT_EQ(field.bottom, -8 - Playfield::kMargin) << "the view's bottom is below the ground's -7.5";
  Object("Ground").transform().SetPosition({0, -10, 0});
  // The lower of the two bottoms counts: first the view's -8 against the ground's -7 - 0.5 = -7.5,
  // now the ground's -10 - 0.5 = -10.5.
  EXPECT_FLOAT_EQ(Field().bottom, -10.5f - Playfield::kMargin) << "a ground below the view extends the field";
  EXPECT_TRUE(field.Holds({0, 100})) << "what flies up comes down again";
}

TEST_F(GoalReachTest, ALevelIsHopelessOnceNoDetectorHasWhatItNeedsInPlay) {
  struct Case {
    const char* what;
    std::vector<AddGoal> goals;  // on "Goal", then "Other goal"
    std::function<void(GoalReachTest&)> play;
    bool hopeless;
  };
  // The returned function runs long after moveTo has returned, so it captures by value. The name
  // is kept as a bare pointer, which is fine for string literals.
  const auto moveTo = [](const char* name, Vec2 at) {
    return [=](GoalReachTest& t) { t.Place(name, at); };
  };
  const auto both = [](auto a, auto b) {
    return [=](GoalReachTest& t) {
      a(t);
      b(t);
    };
  };
  // These two lie 0.1 on either side of the field's left edge and follow kMargin. The fixed
  // positions in the table do not: a ball at y -9.6 is out only while kMargin is below 1.6, and
  // one at x 6.5 only while it is below 2.
  const float pastLeft = -4.5f - Playfield::kMargin - 0.1f;
  const float withinMargin = -4.5f - Playfield::kMargin + 0.1f;
  // A detector is out of reach when its holder is out of play or fewer than count of its bodies
  // remain. With Ball1 gone one target is left: enough for CheckCompleted, which needs 1, but not
  // for CountTwo, which needs 2. The level is hopeless only when this holds for all its detectors.
  const Case cases[] = {
      {"everything in view", {Add<CheckCompleted>()}, [](GoalReachTest&) {}, false},
      {"one of two targets gone", {Add<CheckCompleted>()}, moveTo("Ball1", {pastLeft, 0}), false},
      {"both targets gone", {Add<CheckCompleted>()},
       both(moveTo("Ball1", {pastLeft, 0}), moveTo("Ball2", {6.5f, -3})), true},
      {"a target just past the view, within the margin", {Add<CountTwo>()}, moveTo("Ball1", {withinMargin, 0}),
       false},
      {"a count of two with one target gone", {Add<CountTwo>()}, moveTo("Ball2", {0, -9.6f}), true},
      {"a target high above the view", {Add<CountTwo>()}, moveTo("Ball2", {0, 30}), false},
      {"a destroyed target", {Add<CountTwo>()}, [](GoalReachTest& t) { t.Destroy("Ball1"); },
       true},
      {"the goal's own object gone", {Add<CheckCompleted>()}, moveTo("Goal", {0, -20}), true},
      {"a loose box gone, but the goal counts targets", {Add<CheckCompleted>()}, moveTo("Box", {0, -20}), false},
      {"the last loose box gone", {Add<GravityCheckCompleted>()}, moveTo("Box", {0, -20}), true},
      {"one of two detectors still reachable", {Add<CountTwo>(), Add<GravityCheckCompleted>()},
       moveTo("Ball1", {pastLeft, 0}), false},
      {"both detectors out of reach", {Add<CountTwo>(), Add<GravityCheckCompleted>()},
       both(moveTo("Ball1", {pastLeft, 0}), moveTo("Box", {0, -20})), true},
      {"a stroke goal loses nothing", {Add<AnythingTouch>()},
       both(moveTo("Ball1", {pastLeft, 0}), moveTo("Ball2", {pastLeft, 0})), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloads the scene, so moved or destroyed bodies and the detectors of the previous case are
    // gone.
    SetUp();
    const char* holders[] = {"Goal", "Other goal"};
    // The goal at index i goes on the holder at index i, so a case can list at most two goals.
    for (std::size_t i = 0; i < c.goals.size(); ++i) c.goals[i](Object(holders[i]));
    GoalWatch watch;
    // Collect comes after the detectors are added and before the play, so the watch has to notice
    // losses among bodies it already knows. No frame runs in between: the answer must follow from
    // the scene as it stands.
    watch.Collect(engine.scene());
    c.play(*this);
    EXPECT_EQ(watch.Hopeless(Field()), c.hopeless);
  }
}

// With no detectors, "none has what it needs" would be true of an empty list, so this case needs
// its own answer even with a ball far below the field.
TEST_F(GoalReachTest, ALevelWithoutGoalDetectorsIsNeverHopeless) {
  GoalWatch watch;
  watch.Collect(engine.scene());
  Object("Ball1").transform().SetPosition({0, -50, 0});
  EXPECT_FALSE(watch.Hopeless(Field()));
}

TEST(NoticeTable, EveryLanguageHasEveryNotice) {
  for (int language = 0; language < kLanguageCount; ++language) {
    for (int row = 0; row < kNoticeRows; ++row) {
      const auto text = NoticeRow(static_cast<Language>(language), row);
      // Stops the test before the next line would dereference a missing row.
      ASSERT_TRUE(text);
      EXPECT_FALSE(text->empty()) << LanguageCode(static_cast<Language>(language));
    }
    // Rows count from 0, so kNoticeRows is the first index past the end and must give nothing.
    EXPECT_FALSE(NoticeRow(static_cast<Language>(language), kNoticeRows));
  }
}

// The shipped level 5: its ball must touch the left wall.
class LostBallTest : public AdSceneTest {
 protected:
  LostBallTest() : AdSceneTest(720, 1280, InstantAds(/*enabled=*/false), /*shipped=*/true) {}
  void SetUp() override {
    Open("Level5");
    Settings::control->SelectedLevel = 5;
    Run(2);
  }
  // Looked up on every call because a reload replaces the scene, and a kept reference would then
  // point at the old manager.
  DrawingManager& manager() { return *engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>(); }
  // Also false when a parent of the object is inactive.
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  // Moves the ball out past the right side in one jump. The tests rely on x 7.5 being outside the
  // level's playfield.
  void Lose() { Object("Ball").transform().SetPosition({7.5f, 0, 0}); }
};

TEST_F(LostBallTest, ALostBallShowsTheFailedPanelAfterABeatAndScoresNothing) {
  // A copy, not a reference, so that the comparison at the end can show a change.
  const std::vector<std::int32_t> progress = Settings::control->leveldata;
  const std::int32_t strokes = DrawingManager::cloneNumber;
  Lose();
  Run(1);
  EXPECT_TRUE(manager().failed());
  EXPECT_FALSE(Shown("Canvas/Failed")) << "the player first sees the ball go";
  Run(40);
  EXPECT_FALSE(Shown("Canvas/Failed"));
  // The panel was still hidden 41 frames after the loss and must be up by frame 56, so the delay
  // may change only within that window.
  Run(15);
  ASSERT_TRUE(Shown("Canvas/Failed"));
  EXPECT_EQ(Object("Canvas/Failed/Panel/Why").GetComponent<Text>()->text(),
            std::string(*NoticeRow(SystemLanguage(), kNoticeGoalOutOfReach)));
  // A goal met afterwards is not a win.
  Settings::control->isLevelCompleted = true;
  Run(3);
  EXPECT_FALSE(Shown("Canvas/Completed"));
  EXPECT_EQ(Settings::control->leveldata, progress);
  EXPECT_EQ(DrawingManager::cloneNumber, strokes);
  // Its Reload opens the level again, as authored and not failed.
  TapObject("Canvas/Failed/Panel/Reload");
  Run(2);
  // The name was "Level5" before the tap too, so it is the hidden panel and the cleared failed
  // flag that show a fresh level.
  ASSERT_EQ(engine.scenes().activeSceneName(), "Level5");
  EXPECT_FALSE(Shown("Canvas/Failed"));
  EXPECT_FALSE(manager().failed());
  // Longer than the 56 frames the panel may take, so a loss carried over the reload would show by
  // now.
  Run(60);
  EXPECT_FALSE(Shown("Canvas/Failed"));
}

TEST_F(LostBallTest, AWonLevelIsNotFailedAfterwards) {
  // The win has to be taken in before the ball is lost, hence the frames and the check on the
  // Completed panel first.
  Settings::control->isLevelCompleted = true;
  Run(2);
  ASSERT_TRUE(Shown("Canvas/Completed"));
  Lose();
  // Well past the 56 frames within which a loss would have brought up the panel.
  Run(80);
  EXPECT_FALSE(manager().failed());
  EXPECT_FALSE(Shown("Canvas/Failed"));
}

}  // namespace
}  // namespace ideora::testing
