// The end of a line level as the player sees and keeps it: the completed
// panel only on success, the progress entry marked opened on entry and solved
// on success, both saved; and the way in from the last drawing level.
#include <gmock/gmock.h>

#include "game/state/progress_stream.h"
#include "platform/files/file_ops.h"
#include "platform/ui/button.h"
#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

class LineLevelResultTest : public LineLevelTest {
 protected:
  std::string ExtraObjects() override {
    return R"(, {"name": "CompletedPanel", "active": false},
      {"name": "Result", "components": [{"type": "LineLevelResult", "Msg_Completed": "CompletedPanel",
        "Msg_Fail": "FailPanel", "CompletedSound": "UI/FailSound"}]})";
  }
  // Reopens the level with the entry of level 41 stored as `entry`.
  void OpenWithEntry(std::int32_t entry) {
    Settings::control->leveldata[40] = entry;
    Settings::control->Save();
    SetUp();
  }
  std::int32_t Saved() {
    // Read straight from the file: the running game holds the data folder.
    const auto bytes = ReadAllBytes(Settings::control->ProgressPath());
    const auto entries = bytes ? DecodeProgress(*bytes) : std::nullopt;
    return entries ? entries->at(40) : -100;
  }
  bool completedShown() { return Object("CompletedPanel").activeSelf(); }
};

TEST_F(LineLevelResultTest, EnteringMarksANeverOpenedLevelOpenedAndSavesIt) {
  struct Case {
    std::int32_t before, after;
  };
  for (const Case c : {Case{-2, -1}, Case{-1, -1}, Case{0, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.before);
    OpenWithEntry(c.before);
    EXPECT_EQ(Settings::control->leveldata[40], c.after);
    EXPECT_EQ(Saved(), c.after);
  }
}

TEST_F(LineLevelResultTest, ASolvedLevelShowsTheCompletedPanelAndStoresSolved) {
  struct Case {
    std::int32_t before, after;
  };
  for (const Case c : {Case{-2, 0}, Case{-1, 0}, Case{0, 0}, Case{2, 2}}) {
    SCOPED_TRACE(c.before);
    OpenWithEntry(c.before);
    Settings::control->leveldata[40] = c.before;  // as a level opened before this one marked it
    TapMouse();
    EXPECT_FALSE(completedShown());
    Settings::control->isLevelCompleted = true;  // a goal detector
    Run(1);
    EXPECT_TRUE(completedShown());
    EXPECT_FALSE(Object("FailPanel").activeSelf());
    EXPECT_EQ(Plays("Fail"), 1) << "the completed sound (here the fail source) played once";
    EXPECT_EQ(Settings::control->leveldata[40], c.after);
    EXPECT_EQ(Saved(), c.after);
  }
}

TEST_F(LineLevelResultTest, AFailedLevelShowsOnlyTheFailPanelAndStoresNothing) {
  OpenWithEntry(-1);
  TapMouse();
  Run(400);  // at rest: the timer fails the level after about 7 s
  ASSERT_TRUE(Object("FailPanel").activeSelf());
  Run(10);
  EXPECT_FALSE(completedShown());
  EXPECT_EQ(Settings::control->leveldata[40], -1);
  EXPECT_EQ(Saved(), -1);
}

// Level 40's completed panel opens level 41 through the game state, also
// when the game state is the one that came from the menu.
class LastDrawingLevelTest : public EngineTest {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};
};

TEST_F(LastDrawingLevelTest, TheCompletedPanelsLineLevelsButtonOpensLevel41) {
  ASSERT_TRUE(engine.scenes().LoadNow("Start"));
  Run(2);
  Settings::control->SelectedLevel = 40;
  Load(R"({"objects": [{"prefab": "MainCamera"}, {"prefab": "LevelSettings"}, {"prefab": "DrawingManager"},
    {"prefab": "MousePointer"}, {"prefab": "LevelSound"}, {"prefab": "LevelHudToLineLevels"}, {"prefab": "Ground"}]})",
       "Level40");
  Run(2);
  EXPECT_EQ(Settings::control->SelectedLevel, 40) << "the menu's game state stays";
  Object("Canvas/Completed").SetActive(true);
  Object("Canvas/Completed/Panel/LineLevels").GetComponent<Button>()->Click();
  Run(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level41");
  EXPECT_EQ(Settings::control->SelectedLevel, 41);
  EXPECT_NE(engine.scene().Find("DrawLine"), nullptr);
}

}  // namespace
}  // namespace ideora::testing
