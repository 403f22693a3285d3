// The game-state singleton: one surviving instance, the level number from
// the first scene's name, the stroke targets.
#include <gmock/gmock.h>

#include <filesystem>

#include "game/state/settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Loads a scene whose one object carries a Settings component and reads the outcome through the
// static Settings::control. The fixture redirects the data directory to a temporary one, so the
// progress file a test writes is the one a later engine in that test reads back. Tests about the
// scene name or a restart build a further EngineRoot beside the fixture's, and both share the one
// static handle.
constexpr const char* kSettingsScene = R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]}]})";

class SettingsTest : public EngineTest {
 protected:
  // Declared before dataDir, whose initializer reads its path. Destruction runs in reverse, so the
  // override ends before the directory goes.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  int SettingsObjects() {
    int n = 0;
    for (const auto& o : engine.scene().objects()) n += o->GetComponent<Settings>() ? 1 : 0;
    return n;
  }
};

TEST_F(SettingsTest, LevelNumberComesFromTheFirstScenesName) {
  struct Case {
    const char* scene;
    int level;
  };
  // A new engine per name, since a surviving Settings ignores later copies: with one shared engine
  // "Level12" would still report the 0 taken from "Start".
  for (const Case c : {Case{"Start", 0}, Case{"Level12", 12}, Case{"Level7", 7}, Case{"Level40", 40}}) {
    {
      EngineRoot fresh(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
      fresh.log().MuteStderr(true);
      ASSERT_TRUE(fresh.scenes().LoadNowFromJson(c.scene, kSettingsScene));
      EXPECT_EQ(Settings::control->SelectedLevel, c.level) << c.scene;
    }
    EXPECT_FALSE(Settings::control) << "the instance goes with its engine";
  }
}

TEST_F(SettingsTest, FirstStartWritesAFreshProgressFileAndTargetsComeFromTheTable) {
  Load(kSettingsScene, "Start");
  Run(1);
  Settings& s = *Settings::control;
  EXPECT_EQ(s.leveldata, std::vector<std::int32_t>(120, -2));
  EXPECT_TRUE(std::filesystem::exists(data / "IdeoraData.data"));
  ASSERT_EQ(s.bestdata.size(), 40u);
  EXPECT_EQ(s.bestdata[0], 1);
  EXPECT_EQ(s.bestdata[4], 2);
  EXPECT_EQ(s.bestdata[37], 3);
}

TEST_F(SettingsTest, ACopyArrivingWithALaterSceneRemovesItselfAndChangesNothing) {
  Load(kSettingsScene, "Start");
  Run(1);
  Settings* first = Settings::control.get();
  first->leveldata[2] = 3;
  first->SelectedLevel = 5;
  first->IsSoundEnable = false;
  first->isFromGame = true;
  first->Save();

  // The arriving copy differs in what it sets: level 9 against 5, three entries against 120.
  // Anything copied over the survivor would therefore show.
  Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings", "SelectedLevel": 9,
           "IsSoundDisable": true, "leveldata": [1, 1, 1]}]}]})",
       "Start");
  Run(1);
  EXPECT_EQ(Settings::control.get(), first);
  EXPECT_EQ(SettingsObjects(), 1);
  EXPECT_EQ(first->leveldata[2], 3);
  EXPECT_EQ(first->leveldata.size(), 120u);
  EXPECT_EQ(first->SelectedLevel, 5);
  EXPECT_FALSE(first->IsSoundEnable);
  EXPECT_FALSE(first->IsSoundDisable);
  EXPECT_TRUE(first->isFromGame);
}

TEST_F(SettingsTest, ProgressSurvivesARestartButTheSoundSwitchDoesNot) {
  Load(kSettingsScene, "Start");
  Run(1);
  Settings::control->leveldata[0] = 2;
  Settings::control->IsSoundEnable = false;
  Settings::control->Save();
  {
    EngineRoot restarted(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
    restarted.log().MuteStderr(true);
    // Settings::control is shared by both engines, so the old instance must go first. Otherwise
    // the checks could read its memory instead of the saved file.
    engine.scene().DestroyAll();  // the first run is over
    ASSERT_TRUE(restarted.scenes().LoadNowFromJson("Start", kSettingsScene));
    EXPECT_EQ(Settings::control->leveldata[0], 2);
    EXPECT_TRUE(Settings::control->IsSoundEnable);
  }
}

}  // namespace
}  // namespace ideora::testing
