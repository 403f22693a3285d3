// The menu scene: the grid painted from the progress, the solved count, level
// buttons opening their level, the sound switch.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "game/drawing/drawing_manager.h"
#include "game/screens/set_level_number.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;

// The shipped assets as links, with Level13's file left out, or replaced by
// `level13` when one is given. The real files are never written.
class AssetsWithLevel13 {
 public:
  explicit AssetsWithLevel13(const char* level13 = nullptr) {
    namespace fs = std::filesystem;
    const fs::path source = IDEORA_SOURCE_DIR "/assets", root = dir_.path();
    for (const auto& entry : fs::directory_iterator(source))
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "scenes");
    for (const auto& entry : fs::directory_iterator(source / "scenes"))
      if (entry.path().filename() != "Level13.json")
        fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    if (level13) std::ofstream(root / "scenes/Level13.json") << level13;
  }
  std::string path() const { return dir_.path(); }
  TempDir dir_;
};

class MenuTest : public EngineTest {
 protected:
  explicit MenuTest(ProjectSettings project = TestProject()) : EngineTest(std::move(project)) {}
  MenuTest(const std::string& assetsDir, ProjectSettings project)
      : EngineTest(assetsDir, std::move(project), 720, 1280) {}
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void SetUp() override {
    ASSERT_TRUE(engine.scenes().LoadNow("Start"));
    Run(1);
  }
  Settings& settings() { return *Settings::control; }
  GameObject& Button(int n) { return Object("Canvas/SelectLevelUI/Grid/Level (" + std::to_string(n) + ")"); }
  GameObject& Child(int n, const char* child) {
    return Object("Canvas/SelectLevelUI/Grid/Level (" + std::to_string(n) + ")/" + child);
  }
  bool Shown(int n, const char* child) { return Child(n, child).activeSelf(); }
  void OpenGrid() {
    StartControl::control->ShowSelectLevelUI();
    Run(3);  // the routine waits one frame before it paints; the buttons start the frame after
  }
  void Tap(int n) { Button(n).GetComponent<setLevelNumber>()->startLevel(); }
  // A level missing from the build, or without a scene file (the build list
  // is empty in most of these tests), is refused at the tap.
  void ExpectALevelThatCannotBeOpenedSaysSo() {
    OpenGrid();
    settings().SelectedLevel = 5;
    const std::string file = data / "IdeoraData.data";
    std::filesystem::remove(file);
    Tap(13);
    Run(10);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
    EXPECT_FALSE(Object("Canvas/StatusBar").activeSelf()) << "the loading bar is hidden again";
    GameObject& notice = Object("Canvas/NotOpened");
    EXPECT_TRUE(notice.activeInHierarchy());
    EXPECT_THAT(notice.GetComponent<Text>()->text(), ::testing::HasSubstr("13"));
    EXPECT_EQ(settings().leveldata[12], -2) << "a level that never opened is not marked opened";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(settings().SelectedLevel, 5);
    // A level that exists still opens, and the notice goes.
    Tap(1);
    EXPECT_FALSE(notice.activeSelf());
    RunWhileInMenu();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level1");
    EXPECT_EQ(settings().SelectedLevel, 1);
  }
  // Frames until the menu is replaced (the file is read on a worker thread).
  void RunWhileInMenu() {
    for (long i = 0; i < 10'000'000 && engine.scenes().activeSceneName() == "Start"; ++i) Run(1);
  }
};

// The project lists only the menu and level 1, as a build with fewer levels than buttons does.
class ShortBuildMenuTest : public MenuTest {
 protected:
  static ProjectSettings ShortBuild() {
    ProjectSettings p = TestProject();
    p.scenes = {"Start", "Level1"};
    return p;
  }
  ShortBuildMenuTest() : MenuTest(ShortBuild()) {}
};

TEST_F(MenuTest, TheGridIsPaintedFromTheProgressEntries) {
  const std::int32_t entries[] = {-2, -1, 0, 1, 2, 3, 7};
  for (int i = 0; i < 7; ++i) settings().leveldata[i] = entries[i];
  OpenGrid();
  struct Expected {
    bool stars, mask, check, number;
    const char* sprite;
  };
  // The authored button: mask shown, stars and check hidden, number shown.
  const Expected expected[] = {
      {false, true, false, true, "no_Star"},  {false, false, false, true, "no_Star"},
      {true, false, true, false, "no_Star"},  {true, false, true, false, "one_Star"},
      {true, false, true, false, "two_Star"}, {true, false, true, false, "three_Star"},
      {false, true, false, true, "no_Star"},  // any other value: untouched
  };
  for (int n = 1; n <= 7; ++n) {
    const Expected& e = expected[n - 1];
    SCOPED_TRACE("level " + std::to_string(n) + " entry " + std::to_string(entries[n - 1]));
    EXPECT_EQ(Shown(n, "stars"), e.stars);
    EXPECT_EQ(Shown(n, "mask"), e.mask);
    EXPECT_EQ(Shown(n, "check"), e.check);
    EXPECT_EQ(Shown(n, "number"), e.number);
    EXPECT_EQ(Child(n, "stars").GetComponent<Image>()->sprite(), e.sprite);
  }
  // Solved with at least one star counts; no star, opened or unopened does not.
  EXPECT_EQ(Object("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "3/40");
}

TEST_F(MenuTest, AFreshGameCountsNothingAndShowsEveryMask) {
  OpenGrid();
  EXPECT_EQ(Object("Canvas/SelectLevelUI/CountLevel").GetComponent<Text>()->text(), "0/40");
  for (int n = 1; n <= 40; ++n) EXPECT_TRUE(Shown(n, "mask")) << n;
  EXPECT_EQ(Object("Canvas/SelectLevelUI/Grid/Level (12)/number").GetComponent<Text>()->text(), "12");
  EXPECT_EQ(Button(12).GetComponent<Image>()->sprite(), "Level12");
}

TEST_F(MenuTest, OpeningALevelSavesOnlyAFirstOpening) {
  const std::string file = data / "IdeoraData.data";
  for (const std::int32_t entry : {-2, -1, 0, 1, 2, 3}) {
    settings().leveldata[11] = entry;
    std::filesystem::remove(file);
    Button(12).GetComponent<setLevelNumber>()->startLevel();
    EXPECT_EQ(settings().SelectedLevel, 12);
    EXPECT_EQ(settings().leveldata[11], entry == -2 ? -1 : entry);
    EXPECT_EQ(std::filesystem::exists(file), entry == -2) << entry;
    engine.scenes().LoadNow("Start");  // the load it started goes with the menu
    Run(1);
  }
}

TEST_F(MenuTest, TheBarFillsWithTheLoadAndTheLevelReplacesTheMenu) {
  OpenGrid();
  Button(1).GetComponent<setLevelNumber>()->startLevel();
  EXPECT_TRUE(Object("Canvas/StatusBar").activeSelf());
  std::vector<float> widths;
  const float height = Object("Canvas/StatusBar/Fill").GetComponent<RectTransform>()->sizeDelta().y;
  for (long i = 0; i < 10'000'000 && engine.scenes().activeSceneName() == "Start"; ++i) {
    const auto* fill = Object("Canvas/StatusBar/Fill").GetComponent<RectTransform>();
    EXPECT_EQ(fill->sizeDelta().y, height);
    if (widths.empty() || fill->sizeDelta().x != widths.back()) widths.push_back(fill->sizeDelta().x);
    Run(1);
  }
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level1");
  ASSERT_GE(widths.size(), 3u);
  EXPECT_EQ(widths.front(), 0.0f);  // progress 0
  EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
  EXPECT_LE(widths.back(), 845.0f);
  EXPECT_GT(widths.back(), 845.0f * 0.5f);
}

TEST_F(MenuTest, LevelTapsDuringALoadAreIgnoredSoTheOpenedLevelIsTheScoredOne) {
  for (const int second : {3, 13}) {  // a level that exists, one that does not
    SCOPED_TRACE("second tap on level " + std::to_string(second));
    ASSERT_TRUE(engine.scenes().LoadNow("Start"));
    settings().leveldata.assign(Settings::kFreshEntries, -2);
    Run(1);
    OpenGrid();
    Tap(1);
    Run(1);
    Tap(second);
    RunWhileInMenu();
    ASSERT_EQ(engine.scenes().activeSceneName(), "Level1");
    EXPECT_EQ(settings().SelectedLevel, 1);
    EXPECT_EQ(settings().leveldata[0], -1);
    EXPECT_EQ(settings().leveldata[second - 1], -2) << "the ignored tap opened nothing";
    GameObject* manager = engine.scene().Find("DrawingManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetComponent<DrawingManager>()->Title->text(), "L1");
  }
}

// The project lists Level13 but its file is missing.
struct AssetsWithoutLevel13 {
  AssetsWithLevel13 assets;
};
class MissingFileMenuTest : private AssetsWithoutLevel13, public MenuTest {
 protected:
  MissingFileMenuTest() : MenuTest(assets.path(), TestProject()) {}
};

TEST_F(MissingFileMenuTest, ALevelWhoseFileCannotBeReadSaysItCouldNotBeOpened) {
  ExpectALevelThatCannotBeOpenedSaysSo();
}

TEST_F(ShortBuildMenuTest, ALevelMissingFromTheBuildSaysItCouldNotBeOpened) {
  ExpectALevelThatCannotBeOpenedSaysSo();
}

// The shipped scenes, and a Level13 that is refused once it is read.
TEST(RefusedLevelTest, ALevelRefusedWhenReadPutsBackWhatTheTapChanged) {
  AssetsWithLevel13 assets(R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
  TempDir data;
  DataDirOverride dataDir{data.path()};
  EngineRoot engine(TestRegistry(), EngineOptions{assets.path(), TestProject(), 720, 1280});
  engine.log().MuteStderr(true);
  ASSERT_TRUE(engine.scenes().LoadNow("Start"));
  engine.Frame(0.02f);
  StartControl::control->ShowSelectLevelUI();
  for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
  Settings& settings = *Settings::control;
  settings.SelectedLevel = 5;
  GameObject& button = *engine.scene().FindByPath("Canvas/SelectLevelUI/Grid/Level (13)");
  button.GetComponent<setLevelNumber>()->startLevel();
  // Until it is read, the tap does what it always does.
  EXPECT_EQ(settings.SelectedLevel, 13);
  EXPECT_EQ(settings.leveldata[12], -1);
  // The file is read on a worker thread: frames go on until it was refused.
  for (long i = 0; i < 10'000'000 && engine.scenes().loadingInBackground(); ++i) engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
  EXPECT_EQ(settings.SelectedLevel, 5);
  EXPECT_EQ(settings.leveldata[12], -2);
  EXPECT_FALSE(engine.scene().FindByPath("Canvas/StatusBar")->activeSelf());
  EXPECT_TRUE(engine.scene().FindByPath("Canvas/NotOpened")->activeSelf());
  // And the file says so too: a new run reads the level as never opened.
  EngineRoot restarted(TestRegistry(), EngineOptions{assets.path(), TestProject(), 720, 1280});
  restarted.log().MuteStderr(true);
  engine.scene().DestroyAll();
  ASSERT_TRUE(restarted.scenes().LoadNowFromJson("Start", R"({"objects": [{"name": "S", "components": [{"type": "Settings"}]}]})"));
  EXPECT_EQ(Settings::control->leveldata[12], -2);
}

TEST_F(MenuTest, TheSoundSwitchSetsTheGameStateAndLogsIt) {
  Toggle& sound = *Object("Canvas/SoundUI/Switch").GetComponent<Toggle>();
  EXPECT_TRUE(sound.isOn());
  sound.SetIsOn(false);
  EXPECT_FALSE(settings().IsSoundEnable);
  EXPECT_THAT(engine.log().CapturedTexts(), Contains("Sound On:False"));
  sound.SetIsOn(true);
  EXPECT_TRUE(settings().IsSoundEnable);
  EXPECT_THAT(engine.log().CapturedTexts(), Contains("Sound On:True"));
}

TEST_F(MenuTest, ComingBackFromALevelOpensTheGridAndClearsTheFlag) {
  EXPECT_TRUE(Object("Canvas/StartUI").activeSelf());
  settings().isFromGame = true;
  ASSERT_TRUE(engine.scenes().LoadNow("Start"));
  Run(3);
  EXPECT_TRUE(Object("Canvas/SelectLevelUI").activeSelf());
  EXPECT_FALSE(Object("Canvas/StartUI").activeSelf());
  EXPECT_FALSE(settings().isFromGame);
}

}  // namespace
}  // namespace ideora::testing
