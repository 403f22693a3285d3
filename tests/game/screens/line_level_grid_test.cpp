// The level grid's way to the line levels: a second page of tiles 41 to 45,
// painted from their own progress entries, opened by a tab or by coming back
// from a line level, without leaving the first 40 tiles unpainted.
#include <gmock/gmock.h>

#include "game/screens/level_grid_pages.h"
#include "game/screens/set_level_number.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

class LineLevelGridTest : public EngineTest {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void SetUp() override { EnterMenu(); }
  void EnterMenu() {
    ASSERT_TRUE(engine.scenes().LoadNow("Start"));
    Run(1);
  }
  Settings& settings() { return *Settings::control; }
  LevelGridPages& pages() { return *Object("Menu").GetComponent<LevelGridPages>(); }
  void OpenGrid() {
    StartControl::control->ShowSelectLevelUI();
    Run(2);
  }
  std::string LineTile(int n) { return "Canvas/SelectLevelUI/LineGrid/Level (" + std::to_string(n) + ")"; }
  bool Shown(const std::string& path) { return Object(path).activeSelf(); }
  bool LinePageUp() { return Shown("Canvas/SelectLevelUI/LineGrid"); }
  bool FirstPageUp() { return Shown("Canvas/SelectLevelUI/Grid"); }
  float TabAlpha(const char* tab) {
    return Object(std::string("Canvas/SelectLevelUI/") + tab).GetComponent<Image>()->color().a;
  }
};

TEST_F(LineLevelGridTest, LineTilesShowTheirLevelTheirPictureAndTheirEntry) {
  const std::int32_t entries[] = {-2, -1, 0, 2, 7};  // 2 cannot be earned here, but reads as solved
  for (int i = 0; i < 5; ++i) settings().leveldata[40 + i] = entries[i];
  OpenGrid();
  pages().ShowLinePage();
  Run(1);  // the tiles set their number and picture as they first show
  struct Expected {
    bool mask, check;
  };
  // A line level earns no stars: never the stars, always the number. Any
  // other value leaves the tile as authored (mask up).
  const Expected expected[] = {{true, false}, {false, false}, {false, true}, {false, true}, {true, false}};
  for (int n = 41; n <= 45; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Expected& e = expected[n - 41];
    EXPECT_EQ(Shown(LineTile(n) + "/mask"), e.mask);
    EXPECT_EQ(Shown(LineTile(n) + "/check"), e.check);
    EXPECT_FALSE(Shown(LineTile(n) + "/stars"));
    EXPECT_TRUE(Shown(LineTile(n) + "/number"));
    EXPECT_TRUE(Object(LineTile(n)).activeInHierarchy());
    EXPECT_EQ(Object(LineTile(n) + "/number").GetComponent<Text>()->text(), std::to_string(n));
    EXPECT_EQ(Object(LineTile(n)).GetComponent<Image>()->sprite(), "Level" + std::to_string(n));
  }
  EXPECT_EQ(Object("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "0/40")
      << "the count is the drawing levels' stars";
}

TEST_F(LineLevelGridTest, TheFirstOpeningShowsThePageOfTheLevelPlayedLast) {
  struct Case {
    std::int32_t selected;
    bool linePage;
  };
  for (const Case c : {Case{0, false}, Case{12, false}, Case{40, false}, Case{41, true}, Case{45, true},
                       Case{46, false}}) {
    SCOPED_TRACE("selected level " + std::to_string(c.selected));
    EnterMenu();
    settings().SelectedLevel = c.selected;
    OpenGrid();
    EXPECT_EQ(LinePageUp(), c.linePage);
    EXPECT_EQ(FirstPageUp(), !c.linePage);
    EXPECT_GT(TabAlpha(c.linePage ? "LineTab" : "FirstTab"), TabAlpha(c.linePage ? "FirstTab" : "LineTab"))
        << "the tab of the shown page is lit";
  }
}

TEST_F(LineLevelGridTest, ComingBackFromALineLevelStillPaintsTheFirstForty) {
  // The first page's tiles are found among the shown objects: they must be
  // painted before the line page takes their place.
  settings().leveldata[0] = 3;
  settings().leveldata[44] = 0;
  settings().SelectedLevel = 45;
  settings().isFromGame = true;
  EnterMenu();
  Run(2);
  ASSERT_TRUE(LinePageUp());
  EXPECT_TRUE(Shown(LineTile(45) + "/check"));
  pages().ShowFirstPage();
  EXPECT_TRUE(Shown("Canvas/SelectLevelUI/Grid/Level (1)/check"));
  EXPECT_FALSE(Shown("Canvas/SelectLevelUI/Grid/Level (1)/mask"));
  EXPECT_EQ(Object("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "1/40");
}

TEST_F(LineLevelGridTest, TheTabsSwitchPagesAndAReopenedGridRepaintsAndKeepsItsPage) {
  OpenGrid();
  ASSERT_TRUE(FirstPageUp());
  pages().ShowLinePage();
  EXPECT_TRUE(LinePageUp());
  EXPECT_FALSE(FirstPageUp());
  EXPECT_TRUE(Shown(LineTile(42) + "/mask"));
  // Back to the start view and in again: the player's page stays, the tiles follow the entries.
  StartControl::control->ShowStartUI();
  Run(1);
  settings().leveldata[41] = 0;
  OpenGrid();
  EXPECT_TRUE(LinePageUp());
  EXPECT_FALSE(Shown(LineTile(42) + "/mask"));
  EXPECT_TRUE(Shown(LineTile(42) + "/check"));
  pages().ShowFirstPage();
  EXPECT_TRUE(FirstPageUp());
  EXPECT_FALSE(LinePageUp());
}

TEST_F(LineLevelGridTest, ALineTileOpensItsLevelAndMarksItOpened) {
  OpenGrid();
  pages().ShowLinePage();
  Run(1);
  Object(LineTile(43)).GetComponent<setLevelNumber>()->startLevel();
  EXPECT_EQ(settings().SelectedLevel, 43);
  EXPECT_EQ(settings().leveldata[42], -1);
  for (long i = 0; i < 10'000'000 && engine.scenes().activeSceneName() == "Start"; ++i) Run(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level43");
}

}  // namespace
}  // namespace ideora::testing
