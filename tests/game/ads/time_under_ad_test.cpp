// While a full-screen ad covers the game, the scene behind it stands still:
// a level opened under the interstitial starts as authored once it closes, a
// rewarded video freezes the level it was asked from, and a countdown waits.
// The ad's own timers (close button delay, video countdown) keep running.
#include <gtest/gtest.h>

#include "game/ads/ad_control.h"
#include "game/drawing/drawing_manager.h"
#include "game/goals/countdown_goal.h"
#include "game/state/settings.h"
#include "platform/ui/ui_tree.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

// Where the bodies that move by themselves in level 36 stand: its piston
// sweeps from the first step and pushes the ball.
struct Level36Pose {
  Vec3 piston, ball;
};

class ShippedTimeUnderAdTest : public AdSceneTest {
 protected:
  ShippedTimeUnderAdTest() : AdSceneTest(720, 1280, InstantAds(), /*shipped=*/true) {}

  void Enter(int level) {
    Open("Level" + std::to_string(level));
    Settings::control->SelectedLevel = level;
  }
  Level36Pose Pose() { return {Object("Piston").transform().position(), Object("Ball").transform().position()}; }
  static void ExpectNear(const Level36Pose& a, const Level36Pose& b, float tolerance, const char* when) {
    EXPECT_NEAR(a.piston.x, b.piston.x, tolerance) << when;
    EXPECT_NEAR(a.ball.x, b.ball.x, tolerance) << when;
    EXPECT_NEAR(a.ball.y, b.ball.y, tolerance) << when;
  }
};

TEST_F(ShippedTimeUnderAdTest, ALevelOpenedUnderTheInterstitialStartsAsAuthoredWhenItCloses) {
  // The level as it stands a second after it opened with no ad.
  Enter(36);
  const Level36Pose authored = Pose();
  Run(50);
  const Level36Pose oneSecondIn = Pose();
  ASSERT_GT(std::abs(oneSecondIn.piston.x - authored.piston.x), 0.1f) << "the probe must move by itself";

  Open("Start");
  Run(3);
  ASSERT_TRUE(AdControl::control && AdControl::control->interstitial->IsLoaded());
  Enter(35);
  Run(1);
  engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>()->NextLevel();
  Run(1);
  ASSERT_EQ(engine.scenes().activeSceneName(), "Level36");
  ASSERT_EQ(network->screen(), AdScreen::FullScreenAd);
  Run(200);  // four seconds under the ad, its close button long shown
  ExpectNear(Pose(), authored, 0, "under the ad");
  CloseFullScreenAd();  // the ad goes as the finger lands: the tap's two frames are the level's first
  Run(48);
  ExpectNear(Pose(), oneSecondIn, 1e-3f, "a second after the ad closed");
}

TEST_F(ShippedTimeUnderAdTest, ARewardedVideoFreezesTheLevelAndTheHintOpensAfter) {
  Enter(35);
  Run(5);
  Enter(36);
  Run(2);
  ASSERT_TRUE(Object("Canvas/HintButton").activeInHierarchy()) << "a video is ready";
  TapObject("Canvas/HintButton");
  ASSERT_EQ(network->screen(), AdScreen::Video);
  const Level36Pose asked = Pose();
  int frames = 0;
  for (; frames < 500 && network->screen() == AdScreen::Video; ++frames) Run(1);
  EXPECT_GE(frames, 45) << "the video counted down its second on its own clock";
  EXPECT_FALSE(Object("Canvas/Hint").activeInHierarchy());
  ExpectNear(Pose(), asked, 0, "at the end of the video");
  WatchToTheEnd();
  EXPECT_TRUE(Object("Canvas/Hint").activeInHierarchy());
  Run(25);
  EXPECT_GT(std::abs(Pose().piston.x - asked.piston.x), 0.01f) << "the level goes on once the video is closed";
}

class CountdownUnderAdTest : public AdSceneTest {};

TEST_F(CountdownUnderAdTest, ACountdownWaitsWhileAnAdCoversTheGame) {
  WriteScene("Goal", R"({"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Goal", "components": [{"type": "BoxCollider2D", "size": [4, 1]}, {"type": "CountOne"}]},
    {"name": "Ball", "tag": "Target", "position": [0, 0.8], "components": [
      {"type": "Rigidbody2D", "mass": 1}, {"type": "CircleCollider2D", "radius": 0.3}]})");
  Open("Goal");
  for (int i = 0; i < 100 && !Settings::control->isCountDown; ++i) Run(1);
  ASSERT_TRUE(Settings::control->isCountDown) << "the ball landed on the goal";
  Run(25);  // half a second of the three
  auto ad = network->CreateInterstitial("unit");
  ad->LoadAd({});
  Run(1);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  Run(1);
  ASSERT_EQ(network->screen(), AdScreen::FullScreenAd);
  Run(250);
  EXPECT_FALSE(Settings::control->isLevelCompleted) << "five seconds under the ad count nothing";
  CloseFullScreenAd();
  Run(110);  // the frames of the ad's show and close tap counted nothing either
  EXPECT_FALSE(Settings::control->isLevelCompleted);
  Run(30);
  EXPECT_TRUE(Settings::control->isLevelCompleted) << "the countdown ends on the scene's time";
}

}  // namespace
}  // namespace ideora::testing
