// Scoring a solved level, and the in-level actions.
#include <gmock/gmock.h>

#include "game/screens/settings_popup.h"
#include "platform/scene/binding.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::HasSubstr;

// Raises the level-completed flag by hand and checks what the drawing manager makes of it on the
// next step. Complete() sets the flag on the shared Settings and runs one step, in which the
// manager scores DrawingManager::cloneNumber against the level's bestdata, writes leveldata, shows
// the Completed popup and stops. Once stopped it scores again only after StartGame().
// Settings::control and cloneNumber are static, so each test sets the values it depends on before
// it acts.
class CompletionTest : public DrawingTest {
 protected:
  using DrawingTest::DrawingTest;
  Settings& settings() { return *Settings::control; }
  void Complete() {
    settings().isLevelCompleted = true;
    Run(1);
  }
};

TEST_F(CompletionTest, StarsFollowStrokesAgainstTheTargetAndReplaceTheEntry) {
  struct Case {
    int target, strokes, stars;
  };
  // Three stars at or under the target, one fewer for each stroke over it, never below zero:
  // target 3 with 5 strokes gives 1, with 9 gives 0.
  const Case cases[] = {{3, 0, 3}, {3, 3, 3}, {3, 4, 2}, {3, 5, 1}, {3, 6, 0}, {3, 9, 0}, {1, 1, 3}, {1, 2, 2}};
  for (const Case& c : cases) {
    settings().bestdata[2] = c.target;  // this level is Level3
    settings().leveldata[2] = 3;        // an earlier, better result is replaced
    // Set before StartGame(), so the expected stars also rely on StartGame() leaving the stroke
    // count alone.
    DrawingManager::cloneNumber = c.strokes;
    manager().StartGame();
    Complete();
    EXPECT_EQ(settings().leveldata[2], c.stars) << c.target << " " << c.strokes;
    EXPECT_TRUE(manager().isStop);
    EXPECT_TRUE(Object("Completed").activeSelf());
    Object("Completed").GetComponent<SettingsPopup>()->Close();
  }
  // And it was saved: a new run reads the last result.
  EngineRoot restarted(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
  restarted.log().MuteStderr(true);
  // Settings::control is a single static pointer, so the first engine's objects go before the
  // second engine loads a Settings of its own.
  engine.scene().DestroyAll();
  ASSERT_TRUE(restarted.scenes().LoadNowFromJson("Start", R"({"objects": [{"name": "S", "components": [{"type": "Settings"}]}]})"));
  // The last case, target 1 with 2 strokes, left 2 stars.
  EXPECT_EQ(Settings::control->leveldata[2], 2);
}

TEST_F(CompletionTest, TheCheckActsOnceAndAgainOnlyAfterStartGame) {
  DrawingManager::cloneNumber = 1;
  Complete();
  EXPECT_EQ(settings().leveldata[2], 3);
  // No score is ever -1, so a second scoring would show.
  settings().leveldata[2] = -1;
  Run(5);
  EXPECT_EQ(settings().leveldata[2], -1);  // stopped: nothing more happens
  Stroke({{0, 0}, {1, 0}});
  EXPECT_EQ(DrawingManager::cloneNumber, 1);  // touches do nothing while stopped
  manager().StartGame();
  Run(1);
  EXPECT_EQ(settings().leveldata[2], 3);
}

TEST_F(CompletionTest, ALevelNumberOutsideTheTableIsReportedNotIndexed) {
  settings().SelectedLevel = 41;
  Complete();
  EXPECT_THAT(engine.log().CapturedTexts().back(), HasSubstr("Level 41 has no stroke target"));
  EXPECT_TRUE(manager().isStop);
  // Level n uses entry n - 1, so level 41 would have landed here.
  EXPECT_EQ(settings().leveldata[40], -2);
}

TEST_F(CompletionTest, ActionsClearTheLevelFlagsAndPickTheNextScene) {
  struct Case {
    const char* action;
    int level;
    int nextLevel;
    const char* scene;
    bool reload;
  };
  // Level 40 is the last, so NextLevel wraps from it to 1.
  const Case cases[] = {{"NextLevel", 11, 12, "Level12", false},
                        {"NextLevel", 40, 1, "Level1", false},
                        {"Reload", 7, 7, "Level7", true},
                        {"Menu", 7, 7, "Start", false}};
  for (const Case& c : cases) {
    settings().SelectedLevel = c.level;
    // Every flag starts opposite to what the action must leave, so an action that does nothing
    // fails.
    settings().isLevelCompleted = settings().isCountDown = true;
    settings().TargetCounts = 4;
    settings().isFromGame = false;
    FindMethod(manager(), c.action)();
    EXPECT_EQ(settings().SelectedLevel, c.nextLevel) << c.action;
    EXPECT_EQ(engine.scenes().pendingScene(), c.scene) << c.action;
    // Not reset between cases: Menu follows Reload and has to clear it.
    EXPECT_EQ(settings().IsReload, c.reload) << c.action;
    EXPECT_EQ(settings().isFromGame, std::string(c.action) == "Menu") << c.action;
    EXPECT_FALSE(settings().isLevelCompleted || settings().isCountDown || settings().TargetCounts != 0);
  }
}

// A build that ships only some levels: the others are named but missing.
class ShortBuildCompletionTest : public CompletionTest {
 protected:
  static ProjectSettings ShortBuild() {
    ProjectSettings p = TestProject();
    p.scenes = {"Start", "Level3", "Level12"};
    return p;
  }
  ShortBuildCompletionTest() : CompletionTest(ShortBuild()) {}
};

TEST_F(ShortBuildCompletionTest, ANextOrReloadNamingAMissingSceneKeepsTheLevelAsItWas) {
  struct Case {
    const char* action;
    int level;
    const char* missing;
  };
  // 39 steps to 40 without wrapping, so only the missing scene can stop it.
  const Case cases[] = {{"NextLevel", 12, "Level13"}, {"NextLevel", 39, "Level40"}, {"Reload", 13, "Level13"}};
  for (const Case& c : cases) {
    settings().SelectedLevel = c.level;
    settings().isLevelCompleted = true;
    FindMethod(manager(), c.action)();
    EXPECT_EQ(settings().SelectedLevel, c.level) << c.action;
    EXPECT_EQ(engine.scenes().pendingScene(), "") << c.action;
    EXPECT_THAT(engine.log().CapturedTexts().back(), HasSubstr(c.missing)) << c.action;
    // Gives a wrongly queued load a step to take effect before the active scene is checked.
    Run(1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level3") << c.action;
  }
}

TEST_F(CompletionTest, TheTitleShowsTheLevelNumber) {
  // Level3 is this scene's name, so the game state took 3 from it.
  EXPECT_EQ(settings().SelectedLevel, 3);
}

}  // namespace
}  // namespace ideora::testing
