// A goal of a level that is being left never counts in the scene that
// follows: not when it is met in the frame of the Next, Reload or Menu tap,
// not when its countdown ends in that frame, not when the switch itself
// ends its contacts.
#include <gmock/gmock.h>

#include "game/goals/countdown_goal.h"
#include "platform/scene/binding.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

// Each goal sits on a box with its own ball held inactive just overlapping
// it, so the contact begins in the first physics step after the ball wakes.
std::string GoalBoxes() {
  return R"(,
    {"name": "Cup", "position": [6, -4], "components": [{"type": "BoxCollider2D"}, {"type": "CheckCompleted"}]},
    {"name": "CupBall", "tag": "Target", "active": false, "position": [6, -3.2],
     "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Plate", "position": [-6, -4], "components": [{"type": "BoxCollider2D"}, {"type": "CountOne"}]},
    {"name": "PlateBall", "tag": "Target", "active": false, "position": [-6, -3.2],
     "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]},
    {"name": "Floor", "position": [0, -10], "components": [{"type": "BoxCollider2D", "size": [4, 1]},
                                                           {"type": "LiftObject"}]},
    {"name": "Crate", "active": false, "position": [0, -9.2],
     "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]})";
}

class LeavingSceneTest : public DrawingTest {
 protected:
  std::string ExtraObjects() override { return GoalBoxes(); }
  Settings& settings() { return *Settings::control; }

  // A fresh copy of this test's level, with untouched progress.
  void Restart() {
    Load(DrawingLevel(GoalBoxes()), "Level3");
    settings().isLevelCompleted = settings().isCountDown = false;
    settings().SelectedLevel = 3;
    settings().leveldata.assign(Settings::kFreshEntries, -2);
    Run(1);
  }
  // The level's button action runs as a tap does, before the frame's physics.
  void Tap(const char* action) { FindMethod(manager(), action)(); }
  void ExpectNothingCarriedOver(const std::string& what) {
    EXPECT_FALSE(settings().isLevelCompleted) << what;
    EXPECT_FALSE(settings().isCountDown) << what;
    for (int entry : {2, 3}) EXPECT_EQ(settings().leveldata[entry], -2) << what << ": entry " << entry;
  }
};

TEST_F(LeavingSceneTest, AGoalMetInTheFrameOfALevelActionDoesNotCountInTheNextScene) {
  struct Case {
    const char* action;
    const char* ball;  // the ball that meets its goal in the tap's frame
    const char* scene;
  };
  const Case cases[] = {
      {"Reload", "CupBall", "Level3"}, {"NextLevel", "CupBall", "Level4"}, {"Menu", "CupBall", "Start"},
      {"Reload", "PlateBall", "Level3"}, {"NextLevel", "PlateBall", "Level4"}, {"Menu", "PlateBall", "Start"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.action) + " with " + c.ball;
    Restart();
    Object(c.ball).SetActive(true);
    Tap(c.action);
    Run(1);  // the goal's contact begins in this frame; the switch is at its end
    ASSERT_EQ(engine.scenes().activeSceneName(), c.scene) << what;
    Run(3);
    ExpectNothingCarriedOver(what);
  }
}

TEST_F(LeavingSceneTest, ACountdownEndingInTheFrameOfAReloadDoesNotSolveTheReloadedLevel) {
  // The crate does not count, so the lift goal's count stays on 0, its goal
  // value, also after the reload clears the count: the last test would pass.
  Object("Crate").SetActive(true);
  int frames = 0;
  while (!settings().isLevelCompleted && frames < 400) {
    Run(1);
    ++frames;
  }
  ASSERT_TRUE(settings().isLevelCompleted) << "the countdown solves the level when left alone";
  Restart();
  Object("Crate").SetActive(true);
  Run(frames - 1);
  ASSERT_FALSE(settings().isLevelCompleted);
  ASSERT_TRUE(settings().isCountDown);
  Tap("Reload");
  Run(1);  // the countdown's last test falls in this frame
  Run(3);
  ExpectNothingCarriedOver("countdown");
}

TEST_F(LeavingSceneTest, ContactsEndedByTheSwitchItselfStartNoCountdown) {
  // A body that does not count lands on the lift goal while a countdown of
  // another goal runs, so it starts none. When the switch ends that contact,
  // the reload has cleared the count to 0, the lift goal's value.
  settings().isCountDown = true;
  Object("Crate").SetActive(true);
  Run(10);
  Tap("Reload");
  Run(4);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level3");
  ExpectNothingCarriedOver("contact ended by the switch");
}

}  // namespace
}  // namespace ideora::testing
