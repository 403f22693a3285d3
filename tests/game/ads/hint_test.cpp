// Rewarded videos and hints in the shipped drawing levels, played through
// taps as a player would: the hint button, the video, the hint panel; and the
// interstitial between levels.
#include <gmock/gmock.h>

#include "game/ads/ad_control.h"
#include "game/drawing/drawing_manager.h"
#include "game/screens/settings_popup.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"
#include "platform/render/camera_component.h"
#include "platform/resources/sprite_store.h"
#include "platform/ui/image.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

const char* kFinished = "The ad was successfully shown.";
const char* kSkipped = "The ad was skipped before reaching the end.";

class HintTest : public AdSceneTest {
 protected:
  explicit HintTest(AdConfig ads = InstantAds()) : AdSceneTest(720, 1280, ads, /*shipped=*/true) {}

  // Enters `level` the way a player does after another level: the
  // rewarded-video service has started and had time to load.
  void EnterAfterAnotherLevel(int level) {
    Enter(1);
    Run(5);
    Enter(level);
    Run(2);
  }
  // Opens a level as its level button does: the game state holds its number.
  void Enter(int level) {
    Open("Level" + std::to_string(level));
    Settings::control->SelectedLevel = level;
  }
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  std::string HintSprite() { return Object("Canvas/Hint/Image").GetComponent<Image>()->sprite(); }
  // A short stroke through empty space, in world units, one sample a frame.
  void Stroke(Vec2 from, Vec2 to) {
    const Camera* camera = Camera::Main(engine);
    auto screen = [&](Vec2 w) { return camera->WorldToScreenPoint(Vec3(w.x, w.y, 0)).xy(); };
    engine.input().FingerDown(3, screen(from));
    Run(2);
    for (int i = 1; i <= 8; ++i) {
      engine.input().FingerMove(3, screen(from + (to - from) * (static_cast<float>(i) / 8)));
      Run(2);
    }
    engine.input().FingerUp(3, screen(to));
    Run(2);
  }
};

TEST_F(HintTest, TheWholeRewardLoopInLevelSeven) {
  EnterAfterAnotherLevel(7);
  ASSERT_EQ(Settings::control->SelectedLevel, 7);
  ASSERT_TRUE(Shown("Canvas/HintButton")) << "a video is ready";
  EXPECT_FALSE(Shown("Canvas/Hint"));
  TapObject("Canvas/HintButton");
  ASSERT_EQ(network->screen(), AdScreen::Video);
  const std::vector<std::int32_t> progress = Settings::control->leveldata;
  WatchToTheEnd();
  EXPECT_EQ(LogCount(kFinished), 1);
  EXPECT_TRUE(Shown("Canvas/Hint"));
  EXPECT_EQ(HintSprite(), "Hint_Level7");
  EXPECT_TRUE(engine.sprites().Find("Hint_Level7")) << "every shipped level has its hint picture";
  EXPECT_EQ(Settings::control->leveldata, progress);
  // The panel closes with its button, and the level goes on.
  TapObject("Canvas/Hint/Close");
  EXPECT_FALSE(Shown("Canvas/Hint"));
}

TEST_F(HintTest, ASkippedVideoGivesNoHint) {
  EnterAfterAnotherLevel(7);
  TapObject("Canvas/HintButton");
  Skip();
  Run(1);
  EXPECT_EQ(LogCount(kSkipped), 1);
  EXPECT_THAT(engine.log().CapturedTexts(), Not(Contains(kFinished)));
  EXPECT_FALSE(Shown("Canvas/Hint"));
}

TEST_F(HintTest, AMissingHintPictureLeavesTheImageEmptyAndThePanelStillOpens) {
  EnterAfterAnotherLevel(7);
  Settings::control->SelectedLevel = 99;  // no level of that number ships, so it has no picture
  engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>()->ShowHint();
  EXPECT_TRUE(Shown("Canvas/Hint"));
  EXPECT_EQ(HintSprite(), "Hint_Level99");
  EXPECT_FALSE(engine.sprites().Find("Hint_Level99"));
}

TEST_F(HintTest, AVideoFinishedAfterTheLevelWasLeftOpensNoPanelInTheNextOne) {
  EnterAfterAnotherLevel(7);
  TapObject("Canvas/HintButton");
  engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>()->NextLevel();
  Run(1);
  ASSERT_EQ(engine.scenes().activeSceneName(), "Level8");
  WatchToTheEnd();
  Run(2);
  EXPECT_FALSE(Shown("Canvas/Hint"));
  EXPECT_THAT(engine.log().CapturedTexts(), Not(Contains(kFinished)));
}

// The hint button follows readiness at set-up and after each kept stroke.
class HintButtonTest : public HintTest, public ::testing::WithParamInterface<bool> {
 protected:
  HintButtonTest() : HintTest(InstantAds(/*enabled=*/GetParam())) {}
};

TEST_P(HintButtonTest, TheButtonShowsOnlyWhenAVideoIsReady) {
  const bool adsOn = GetParam();
  Enter(7);
  Run(5);
  EXPECT_FALSE(Shown("Canvas/HintButton")) << "the service only starts with the level, so nothing was ready yet";
  Stroke({3.5f, -1.2f}, {1.5f, -1.8f});
  ASSERT_EQ(DrawingManager::cloneNumber, 1);
  EXPECT_EQ(Shown("Canvas/HintButton"), adsOn);
  Enter(8);
  Run(1);
  EXPECT_EQ(Shown("Canvas/HintButton"), adsOn) << "ready at the next level's set-up";
}

INSTANTIATE_TEST_SUITE_P(AdsOnAndOff, HintButtonTest, ::testing::Bool());

TEST_F(HintTest, TheInterstitialCycleFromTheMenuThroughALevel) {
  Open("Start");
  Run(3);
  ASSERT_TRUE(AdControl::control);
  StartControl::control->ShowSelectLevelUI();
  Run(3);
  EXPECT_GT(network->bannerRect(720, 1280).height, 0) << "the grid shows the banner";
  ASSERT_TRUE(AdControl::control->interstitial->IsLoaded());
  Enter(7);
  Run(1);
  EXPECT_EQ(network->bannerRect(720, 1280).height, 0) << "a drawing level hides it";
  Object("Canvas/Completed").GetComponent<SettingsPopup>()->Open();
  Run(1);
  const InterstitialAd* shown = AdControl::control->interstitial.get();
  TapObject("Canvas/Completed/Panel/Next");
  EXPECT_EQ(network->screen(), AdScreen::FullScreenAd);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level8");
  EXPECT_EQ(LogCount("HandleAdOpened event received"), 1);
  CloseFullScreenAd();
  Run(2);
  EXPECT_EQ(LogCount("HandleAdClosed event received"), 1);
  EXPECT_NE(AdControl::control->interstitial.get(), shown);
  EXPECT_TRUE(AdControl::control->interstitial->IsLoaded()) << "a new one loaded";
  // The menu button of the level brings the grid back, and the banner with it.
  Settings::control->isFromGame = true;
  Open("Start");
  Run(4);
  EXPECT_GT(network->bannerRect(720, 1280).height, 0);
}

}  // namespace
}  // namespace ideora::testing
