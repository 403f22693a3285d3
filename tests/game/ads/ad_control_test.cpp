// The ad controller over the local network: one per run, the banner's
// start-up, the interstitial cycle and the shared handlers' log lines.
#include <gmock/gmock.h>

#include "game/ads/ad_control.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;

const char* kMenuObjects = R"(
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "AdControl", "components": [{"type": "AdControl"}]})";

// The banner and the interstitial report through the same handlers, so these lines don't tell
// which ad they came from, and the counts in the tests add up both.
const char* kLoaded = "HandleAdLoaded event received";
const char* kOpened = "HandleAdOpened event received";
const char* kClosed = "HandleAdClosed event received";

class AdControlTest : public AdSceneTest {
 protected:
  // The derived fixtures pass their own ad settings through this parameter; everything else about
  // the scene stays the same.
  explicit AdControlTest(AdConfig ads = InstantAds()) : AdSceneTest(720, 1280, ads) {}
  // Level1 is written along with the menu so that a test can leave the menu and come back.
  void OpenMenu() {
    WriteScene("Start", kMenuObjects);
    WriteScene("Level1");
    Open("Start");
  }
  // Valid only while a controller exists, so after OpenMenu and not in the test that runs without
  // one.
  AdControl& ads() { return *AdControl::control; }
  // Height 0 is how the tests recognise a banner that is not shown.
  Rect Banner() { return network->bannerRect(720, 1280); }
};

TEST_F(AdControlTest, StartUpCreatesAHiddenBannerAndLoadsAnInterstitial) {
  OpenMenu();
  ASSERT_TRUE(AdControl::control);
  EXPECT_EQ(LogCount("Ad service started"), 1);
  ASSERT_TRUE(ads().bannerView);
  // Opening the scene creates the banner but not yet the interstitial, which appears only once
  // frames run.
  EXPECT_FALSE(ads().interstitial);  // before the first frame
  Run(3);
  ASSERT_TRUE(ads().interstitial);
  EXPECT_TRUE(ads().interstitial->IsLoaded());
  EXPECT_EQ(LogCount(kLoaded), 2);  // the banner and the interstitial
  EXPECT_EQ(Banner().height, 0) << "hidden until the level grid shows it";
  AdControl::SetBannerShown(true);
  EXPECT_EQ(Banner().height, LocalAdNetwork::BannerHeight(720, 1280));
  EXPECT_EQ(Banner().y, 0);
  EXPECT_EQ(Banner().width, 720);
}

TEST_F(AdControlTest, TheMenuLoadedAgainKeepsTheFirstControllerAndItsAds) {
  OpenMenu();
  Run(3);
  // The pointers are kept to compare identity: a second controller or a newly loaded ad would
  // differ here even if it looked the same.
  AdControl* first = AdControl::control.get();
  const BannerView* banner = first->bannerView.get();
  const InterstitialAd* interstitial = first->interstitial.get();
  Open("Level1");
  Open("Start");
  Run(3);
  EXPECT_EQ(AdControl::control.get(), first);
  EXPECT_EQ(first->bannerView.get(), banner);
  EXPECT_EQ(first->interstitial.get(), interstitial);
  EXPECT_EQ(LogCount("Ad service started"), 1);
  int controllers = 0;
  // Each comparison adds 1 for an object that carries a controller and 0 for the others.
  for (const auto& o : engine.scene().objects()) controllers += o->GetComponent<AdControl>() != nullptr;
  EXPECT_EQ(controllers, 1) << "the copy removed itself";
}

TEST_F(AdControlTest, ALoadedInterstitialIsShownAndItsCloseLoadsANewOne) {
  OpenMenu();
  Run(3);
  const InterstitialAd* shown = ads().interstitial.get();
  ads().showInterstitial();
  EXPECT_EQ(network->screen(), AdScreen::FullScreenAd);
  // The request puts the ad on screen at once; its opened line is counted after one more frame.
  Run(1);
  EXPECT_EQ(LogCount(kOpened), 1);
  EXPECT_EQ(ads().interstitial.get(), shown) << "no new load while it shows";
  EXPECT_FALSE(network->closeButtonRect(720, 1280)) << "the close button waits";
  CloseFullScreenAd();
  Run(2);
  EXPECT_EQ(LogCount(kClosed), 1);
  EXPECT_NE(ads().interstitial.get(), shown);
  EXPECT_TRUE(ads().interstitial->IsLoaded());
}

TEST_F(AdControlTest, TheInterstitialSwallowsEveryTouchWhileItShows) {
  OpenMenu();
  Run(3);
  ads().showInterstitial();
  engine.input().FingerDown(1, {100, 600});
  Run(1);
  EXPECT_EQ(engine.input().touchCount(), 0);
  // The release is swallowed like the press, so the game sees no part of a touch made while the ad
  // is up.
  engine.input().FingerUp(1, {100, 600});
  Run(1);
  EXPECT_EQ(engine.input().touchCount(), 0);
  EXPECT_EQ(network->screen(), AdScreen::FullScreenAd) << "only its close button closes it";
  CloseFullScreenAd();
  // A new finger id makes this a fresh touch, so the result doesn't hang on how finger 1 ended
  // under the ad.
  engine.input().FingerDown(2, {100, 600});
  Run(1);
  EXPECT_EQ(engine.input().touchCount(), 1) << "after it closes the game has the touches again";
}

TEST_F(AdControlTest, ATappedBannerOpensItsPageAndItsCloseLoadsAnInterstitial) {
  OpenMenu();
  Run(3);
  // A hidden banner has no height and so no area to tap; it must be shown first.
  AdControl::SetBannerShown(true);
  const InterstitialAd* before = ads().interstitial.get();
  Tap(Banner());
  EXPECT_EQ(network->screen(), AdScreen::FullScreenAd);
  EXPECT_EQ(LogCount(kOpened), 1);
  CloseFullScreenAd();
  Run(2);
  EXPECT_EQ(LogCount(kClosed), 1);
  // The interstitial was never on screen, yet closing the banner's page replaces it, because the
  // closed handler loads a new one whichever ad it hears from.
  EXPECT_NE(ads().interstitial.get(), before) << "the handlers are shared";
}

TEST_F(AdControlTest, ARemovedBannerIsNeverDrawnAgain) {
  OpenMenu();
  Run(3);
  ads().RemoveBannerAD();
  AdControl::SetBannerShown(true);
  EXPECT_EQ(Banner().height, 0);
  // A set bannerView therefore doesn't mean that a banner can still be shown.
  EXPECT_TRUE(ads().bannerView) << "the field keeps its reference";
}

class AdControlSlowTest : public AdControlTest {
 protected:
  // Static, as it supplies the base class's constructor argument before the fixture itself exists.
  // NoFill below is static for the same reason.
  static AdConfig Slow() {
    AdConfig c = InstantAds();
    c.loadDelaySeconds = 1;
    return c;
  }
  AdControlSlowTest() : AdControlTest(Slow()) {}
};

// A show request that finds its ad still loading starts another load and puts nothing on screen.
// Two requests after the start-up load make three interstitials, and with the banner four loads.
TEST_F(AdControlSlowTest, ShowRequestsWhileLoadingStartNewLoadsAndShowNothing) {
  OpenMenu();
  Run(1);
  const InterstitialAd* first = ads().interstitial.get();
  ads().showInterstitial();
  const InterstitialAd* second = ads().interstitial.get();
  ads().showInterstitial();
  EXPECT_NE(first, second);
  EXPECT_NE(ads().interstitial.get(), second);
  EXPECT_EQ(network->screen(), AdScreen::None);
  // Enough frames for the one-second delay to pass. The two replaced interstitials still report
  // when they finish, which is why the count reaches 4 and not 2.
  Run(60);
  EXPECT_EQ(LogCount(kLoaded), 4) << "the banner and three interstitials, each reporting";
  EXPECT_TRUE(ads().interstitial->IsLoaded());
}

class AdControlNoFillTest : public AdControlTest {
 protected:
  static AdConfig NoFill() {
    AdConfig c = InstantAds();
    c.fill = AdFill::Never;
    return c;
  }
  AdControlNoFillTest() : AdControlTest(NoFill()) {}
};

TEST_F(AdControlNoFillTest, AFailedLoadIsLoggedOnceWithTheMessageAndNotRetried) {
  OpenMenu();
  // A long run on purpose: a controller that retried after a failure would push the count past 2.
  Run(200);
  const std::string failed =
      "HandleFailedToReceiveAd event received with message: No fill: the house network has no ad for this request";
  EXPECT_EQ(LogCount(failed), 2);  // the banner and the interstitial, once each
  AdControl::SetBannerShown(true);
  EXPECT_EQ(Banner().height, 0);
  ads().showInterstitial();  // not loaded: a new load instead
  EXPECT_EQ(network->screen(), AdScreen::None);
  Run(2);
  // The two start-up failures plus the one load that the show request started.
  EXPECT_EQ(LogCount(failed), 3);
}

class AdControlOffTest : public AdControlTest {
 protected:
  // The ads are switched off in the settings while the scene still has its controller, so this
  // covers a present but idle controller, unlike the test after it.
  AdControlOffTest() : AdControlTest(InstantAds(/*enabled=*/false)) {}
};

TEST_F(AdControlOffTest, WithAdsOffNothingLoadsShowsOrIsDrawn) {
  OpenMenu();
  // Long enough for a late load to show up in the log count.
  Run(200);
  EXPECT_EQ(LogCount(kLoaded), 0);
  AdControl::SetBannerShown(true);
  EXPECT_EQ(Banner().height, 0);
  ads().showInterstitial();
  Run(5);
  EXPECT_EQ(network->screen(), AdScreen::None);
  // Readiness is asked of the network by placement name here, so the check goes past the
  // controller's own two ads.
  EXPECT_FALSE(network->IsReady("rewardedVideo"));
}

// A level opened directly has no controller, since only the menu scene written above carries one.
// Both static calls must then return without touching the empty control pointer.
TEST_F(AdControlTest, HooksWithoutAControllerAreSkipped) {
  WriteScene("Level3", R"({"name": "Settings", "components": [{"type": "Settings"}]})");
  Open("Level3");
  Run(2);
  EXPECT_FALSE(AdControl::control);
  AdControl::SetBannerShown(true);
  AdControl::ShowInterstitialHook();
  Run(2);
  EXPECT_EQ(network->screen(), AdScreen::None);
  EXPECT_EQ(Banner().height, 0);
}

}  // namespace
}  // namespace ideora::testing
