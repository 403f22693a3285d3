// The in-level interface: set-up on tall and wide screens, its next-level,
// reload and menu actions, and the unlock a finished video grants.
#include <gmock/gmock.h>

#include <filesystem>

#include "game/ads/ad_control.h"
#include "game/screens/level_ui.h"
#include "game/state/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera_component.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A level holding the interface, the game state and, when asked, the ad controller.
std::string LevelObjects(bool withAdControl) {
  // A bare list of objects with no enclosing brackets, so the optional ad object below can be
  // appended with a leading comma. Unlock and WatchVideo start inactive, so a test that finds one
  // active knows the interface switched it on.
  std::string objects = R"(
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 8}]},
    {"name": "Ground", "position": [0, -7], "scale": [9, 1, 1]},
    {"name": "Unlock", "active": false},
    {"name": "WatchVideo", "active": false},
    {"name": "UI", "components": [{"type": "UI", "UnLockButton": "Unlock", "Msg_watchVideo": "WatchVideo",
       "EnterLevelSound": "UI/Enter", "FailSound": "UI/Fail"}],
     "children": [{"name": "Enter", "components": [{"type": "AudioSource"}]},
                  {"name": "Fail", "components": [{"type": "AudioSource"}]}]})";
  if (withAdControl) objects += R"(, {"name": "Ads", "components": [{"type": "AdControl"}]})";
  return objects;
}

class LevelUiTest : public AdSceneTest {
 protected:
  // The defaults let plain tests build the fixture without arguments, while a derived fixture can
  // pass another ad configuration.
  explicit LevelUiTest(int w = 720, int h = 1280, AdConfig ads = InstantAds()) : AdSceneTest(w, h, ads) {}

  // Opens the level "Level<level>" with the interface; the next scenes exist as empty levels.
  void OpenLevel(int level, bool withAdControl = true) {
    WriteScene("Level" + std::to_string(level), LevelObjects(withAdControl));
    // Runs after the tested level's own scene is written, so a level passed to OpenLevel must not
    // be in this list: it would be written again as an empty scene, without the interface.
    for (const char* other : {"Start", "Level1", "Level8", "Level13", "Level14", "Level41", "Level46"}) WriteScene(other);
    Open("Level" + std::to_string(level));
    // Opening the scene directly skips the menu tap that normally sets SelectedLevel, so it is set
    // here. NextLevel and the unlock count from this number, not from the scene's name.
    Settings::control->SelectedLevel = level;
    Run(3);  // started, and instant ads loaded
  }
  Settings& settings() { return *Settings::control; }
  UI& ui() { return *UI::control; }
};

// The number moves on within the call, while the scene follows only when the wait ends. Level 45
// is the last one, so its next level is 1.
TEST_F(LevelUiTest, NextLevelRequestsTheInterstitialFirstAndLoadsAfterTheWait) {
  struct Case {
    int level;
    int next;
  };
  for (const Case c : {Case{12, 13}, Case{40, 41}, Case{45, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Recorder::events.clear();
    OpenLevel(c.level);
    ASSERT_TRUE(AdControl::control->interstitial->IsLoaded());
    ui().NextLevel();
    EXPECT_EQ(network->screen(), AdScreen::FullScreenAd);  // shown at once
    EXPECT_EQ(settings().SelectedLevel, c.next);
    Run(2);  // 0.04 s
    // Two frames of 0.02 s are still inside the wait and the third is past it, so the wait must
    // end after 0.04 s and by 0.06 s. Changing the frame time or the wait breaks this pair of
    // checks.
    EXPECT_FALSE(Entered("Level" + std::to_string(c.next)));
    Run(1);  // 0.06 s
    EXPECT_TRUE(Entered("Level" + std::to_string(c.next)));
    // Takes the ad down so the next case starts with no ad on the screen.
    CloseFullScreenAd();
  }
}

// The second call comes one frame into the first wait, taking 12 to 13 and then 14. Level13 is
// never entered because the scene name is built from SelectedLevel when a wait ends, not when it
// starts.
TEST_F(LevelUiTest, NextLevelTwiceWithinTheWaitAdvancesByTwoAndLoadsTheNewValue) {
  OpenLevel(12);
  ui().NextLevel();
  Run(1);
  ui().NextLevel();
  EXPECT_EQ(settings().SelectedLevel, 14);
  Run(4);
  EXPECT_TRUE(Entered("Level14"));
  EXPECT_FALSE(Entered("Level13"));
}

TEST_F(LevelUiTest, ReloadAsksForTheInterstitialOnlyOutsideDrawMode) {
  for (const bool drawMode : {true, false}) {
    SCOPED_TRACE(drawMode ? "draw mode" : "not draw mode");
    Recorder::events.clear();
    OpenLevel(7);
    // Cleared a second time because opening Level7 is itself an entry, which would satisfy the
    // check for the reload below.
    Recorder::events.clear();
    settings().IsDrawMode = drawMode;
    ui().Reload();
    EXPECT_EQ(network->screen(), drawMode ? AdScreen::None : AdScreen::FullScreenAd);
    Run(2);
    EXPECT_FALSE(Entered("Level7"));
    Run(1);
    EXPECT_TRUE(Entered("Level7"));  // by the active scene's name
    if (!drawMode) CloseFullScreenAd();
    // Put back so that draw mode does not carry over into whatever opens next.
    settings().IsDrawMode = false;
  }
}

// Unlike NextLevel and Reload, Menu has no wait: one frame is enough to reach Start. The
// isFromGame flag is what makes the menu open on the grid, so it is cleared first to show that
// Menu sets it.
TEST_F(LevelUiTest, MenuOpensTheGridAtOnceWithNoInterstitial) {
  OpenLevel(7);
  settings().isFromGame = false;
  ui().Menu();
  EXPECT_TRUE(settings().isFromGame);
  EXPECT_EQ(network->screen(), AdScreen::None);
  Run(1);
  EXPECT_TRUE(Entered("Start"));
}

TEST_F(LevelUiTest, WithoutAnAdControlTheActionsStillLoadTheirScenes) {
  OpenLevel(12, /*withAdControl=*/false);
  ui().NextLevel();
  ui().Reload();
  EXPECT_EQ(network->screen(), AdScreen::None);
  Run(3);
  // Both loads are pending at once: NextLevel asks for Level13, and Reload for the active scene,
  // Level12. Either may be the one entered, but the number has moved to 13 in both cases.
  EXPECT_TRUE(Entered("Level13") || Entered("Level12"));
  EXPECT_EQ(settings().SelectedLevel, 13);
}

TEST_F(LevelUiTest, TheEnterSoundFollowsOnlyTheAuthoredSwitch) {
  struct Case {
    bool soundDisable, soundEnable;
    int plays;
  };
  for (const Case c : {Case{false, true, 1}, Case{false, false, 1}, Case{true, true, 0}}) {
    WriteScene("Level3", LevelObjects(false));
    Open("Level3");
    // The switches are set between opening the scene and its first frame, because the enter sound
    // is decided when the interface starts. OpenLevel would run frames first and be too late.
    settings().IsSoundDisable = c.soundDisable;
    settings().IsSoundEnable = c.soundEnable;
    Run(1);
    EXPECT_EQ(Object("UI/Enter").GetComponent<AudioSource>()->playCount(), c.plays)
        << c.soundDisable << c.soundEnable;
    EXPECT_EQ(Object("UI/Fail").GetComponent<AudioSource>()->playCount(), 0);
    settings().IsSoundDisable = false;
  }
}

// Level n keeps its entry at index n - 1, so leveldata[level] belongs to the next level: with
// level 7 selected, index 7 is level 8. Only -1, opened but unsolved, gets the offer; -2 is
// unopened and 0 to 3 are solved. Level 45 has no next level to unlock.
TEST_F(LevelUiTest, TheUnlockIsOfferedOnlyForAnOpenedUnsolvedNextLevel) {
  struct Case {
    bool ready;
    int level;
    std::int32_t nextEntry;
    bool shown;
  };
  const Case cases[] = {
      {true, 7, -1, true},  {true, 7, -2, false}, {true, 7, 0, false},  {true, 7, 1, false},
      {true, 7, 2, false},  {true, 7, 3, false},  {false, 7, -1, false}, {true, 45, -1, false},
  };
  OpenLevel(7);
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " next entry " + std::to_string(c.nextEntry) +
                 (c.ready ? " ready" : " not ready"));
    settings().SelectedLevel = c.level;
    settings().leveldata[c.level] = c.nextEntry;
    settings().leveldata[c.level - 1] = -1;
    // Starts the button in the opposite state, so checkADEnable has to change it in every case,
    // whether showing or hiding.
    Object("Unlock").SetActive(!c.shown);
    if (!c.ready) {
      ui().ShowRewardedAd();  // the one video is now showing, so none is ready
      ASSERT_EQ(network->screen(), AdScreen::Video);
    }
    ui().checkADEnable();
    EXPECT_EQ(Object("Unlock").activeSelf(), c.shown);
    if (!c.ready) {
      // Ends the video and gives the ads two frames to recover before the next case.
      Skip();
      Run(2);
    }
  }
}

// The two numbers lie on either side of the valid indexes: -3, and the size itself, one past the
// last entry. VideoCompleted still moves the selection, from -3 to -2 and from beyond the last
// level to 1, but leaves the progress alone.
TEST_F(LevelUiTest, ALevelNumberOutsideTheProgressReadsAndWritesNoEntry) {
  OpenLevel(7);
  const std::vector<std::int32_t> before = settings().leveldata;
  struct Case {
    std::int32_t level, next;
  };
  for (const auto [level, next] : {Case{-3, -2}, Case{static_cast<std::int32_t>(before.size()), 1}}) {
    settings().SelectedLevel = level;
    Object("Unlock").SetActive(true);
    ui().checkADEnable();
    EXPECT_FALSE(Object("Unlock").activeSelf()) << level;
    ui().VideoCompleted();
    EXPECT_EQ(settings().leveldata, before) << level;
    EXPECT_EQ(settings().SelectedLevel, next) << level;
    Run(1);  // the scene does not exist: logged, and the level stays
  }
}

// Unlock neither starts a video nor changes progress; the video is requested separately, through
// ShowRewardedAd.
TEST_F(LevelUiTest, UnlockOnlyOpensTheWatchVideoPanel) {
  OpenLevel(7);
  const std::vector<std::int32_t> before = settings().leveldata;
  ui().Unlock();
  EXPECT_TRUE(Object("WatchVideo").activeSelf());
  EXPECT_EQ(network->screen(), AdScreen::None);
  EXPECT_EQ(settings().leveldata, before);
}

TEST_F(LevelUiTest, AFinishedVideoPassesTheNextLevelSavesAndOpensIt) {
  struct Case {
    int level;
    int next;
  };
  for (const Case c : {Case{7, 8}, Case{45, 1}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Recorder::events.clear();
    OpenLevel(c.level);
    const std::string file = data / "IdeoraData.data";
    // Removed so that finding the file afterwards proves the finished video saved it.
    std::filesystem::remove(file);
    std::vector<std::int32_t> expected = settings().leveldata;
    // The next level becomes solved with no star: from level 7, index 7 (level 8) turns 0. From
    // level 45 the selection wraps to 1 and no entry changes.
    if (c.level < 45) expected[c.level] = 0;
    ui().ShowRewardedAd();
    WatchToTheEnd();
    EXPECT_THAT(engine.log().CapturedTexts(), Contains("The ad was successfully shown."));
    EXPECT_EQ(settings().leveldata, expected);  // the failed level keeps its own entry
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(settings().SelectedLevel, c.next);
    EXPECT_TRUE(Entered("Level" + std::to_string(c.next)));
  }
}

TEST_F(LevelUiTest, ASkippedVideoLogsAndGrantsNothing) {
  OpenLevel(7);
  const std::vector<std::int32_t> before = settings().leveldata;
  ui().ShowRewardedAd();
  Skip();
  Run(1);
  EXPECT_EQ(LogCount("The ad was skipped before reaching the end."), 1);
  EXPECT_THAT(engine.log().CapturedTexts(), Not(Contains("The ad was successfully shown.")));
  EXPECT_EQ(settings().leveldata, before);
  EXPECT_EQ(settings().SelectedLevel, 7);
  EXPECT_FALSE(Entered("Level8"));
}

// Requests made while a video is up are dropped, neither queued nor reported as failed. One
// finished video therefore moves the level once, from 7 to 8, not to 9 or 10.
TEST_F(LevelUiTest, TwoRequestsWhileAVideoShowsShowOneAndGrantOnce) {
  OpenLevel(7);
  ui().ShowRewardedAd();
  ui().ShowRewardedAd();
  Run(1);
  ui().ShowRewardedAd();
  WatchToTheEnd();
  EXPECT_EQ(LogCount("The ad was successfully shown."), 1);
  EXPECT_EQ(LogCount("The ad failed to be shown."), 0);
  EXPECT_EQ(settings().SelectedLevel, 8);
}

TEST_F(LevelUiTest, AVideoFinishedAfterItsLevelWasLeftTouchesNothingOfTheNextScene) {
  OpenLevel(7);
  ui().ShowRewardedAd();
  ui().Menu();  // the level goes while the video plays
  Run(1);
  ASSERT_TRUE(Entered("Start"));
  // Start is written without a Settings object, yet the state is still read here: it outlives the
  // level's scene. That is why a late grant could still alter progress, and why the snapshot is
  // compared after the video ends.
  const std::vector<std::int32_t> before = settings().leveldata;
  WatchToTheEnd();
  Run(2);
  EXPECT_EQ(settings().leveldata, before);
  EXPECT_EQ(settings().SelectedLevel, 7);
  EXPECT_FALSE(Entered("Level8"));
}

class LevelUiAdsOffTest : public LevelUiTest {
 protected:
  LevelUiAdsOffTest() : LevelUiTest(720, 1280, InstantAds(/*enabled=*/false)) {}
};

TEST_F(LevelUiAdsOffTest, NoVideoIsEverReadySoNothingIsShownOrOffered) {
  OpenLevel(7);
  // Level 8 is opened and unsolved, which would earn the offer if a video were ready, so the
  // disabled ads are the only reason left for hiding the button.
  settings().leveldata[7] = -1;
  Object("Unlock").SetActive(true);
  Run(100);
  ui().ShowRewardedAd();
  Run(2);
  EXPECT_EQ(network->screen(), AdScreen::None);
  EXPECT_EQ(LogCount("The ad failed to be shown."), 0);  // no request, so no outcome either
  ui().checkADEnable();
  EXPECT_FALSE(Object("Unlock").activeSelf());
}

// Screens: the tall-screen view at a ratio of 0.75 or more.
class LevelUiScreenTest : public AdSceneTest, public ::testing::WithParamInterface<std::tuple<int, int, bool>> {
 protected:
  LevelUiScreenTest() : AdSceneTest(std::get<0>(GetParam()), std::get<1>(GetParam())) {}
};

// The ratio compared is height over width: 768/1024 is exactly 0.75 and counts as tall, 959/1279
// is about 0.7498 and does not, and portrait 1280/720 is about 1.78. A tall screen drops the
// orthographic size from 8 to 6, which draws the world larger, and changes the ground only in y.
TEST_P(LevelUiScreenTest, TallScreensGetTheLargerViewAndTheLongerGround) {
  const bool tall = std::get<2>(GetParam());
  WriteScene("Level3", LevelObjects(false));
  Open("Level3");
  Run(1);
  EXPECT_FLOAT_EQ(Object("Main Camera").GetComponent<Camera>()->orthographicSize, tall ? 6.0f : 8.0f);
  const Transform& ground = Object("Ground").transform();
  EXPECT_FLOAT_EQ(ground.localScale().x, 9.0f);
  EXPECT_FLOAT_EQ(ground.localScale().y, tall ? 1.63f : 1.0f);
  EXPECT_FLOAT_EQ(ground.position().y, tall ? -7.51f : -7.0f);
  EXPECT_FLOAT_EQ(ground.position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUiScreenTest,
                         ::testing::Values(std::make_tuple(1024, 768, true),    // exactly 0.75
                                           std::make_tuple(1280, 720, false),   // 16:9 landscape
                                           std::make_tuple(1279, 959, false),   // just below 0.75
                                           std::make_tuple(720, 1280, true)));  // portrait

}  // namespace
}  // namespace ideora::testing
