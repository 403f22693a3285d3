// A line level keeps the banner the grid showed: its goal and its tap cue,
// at the bottom of the screen, stand above the banner while it shows and
// back in place once it goes.
#include <gtest/gtest.h>

#include "game/ads/ad_control.h"
#include "game/screens/start_control.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

class LinePromptsBannerTest : public AdSceneTest {
 protected:
  LinePromptsBannerTest() : AdSceneTest(450, 800, InstantAds(), /*shipped=*/true) {}
  Rect RectOf(const char* path) { return Object(path).GetComponent<RectTransform>()->ScreenRect(); }
  TempDir data;
  DataDirOverride dataDir{data.path()};
};

TEST_F(LinePromptsBannerTest, TheGoalAndTheCueStandAboveTheBannerWhileItShows) {
  Open("Start");
  Run(3);
  StartControl::control->ShowSelectLevelUI();
  Run(10);
  Open("Level41");
  Run(3);
  const Rect banner = network->bannerRect(engine.screenWidth(), engine.screenHeight());
  ASSERT_GT(banner.height, 0) << "the grid's banner shows on in a line level";
  EXPECT_GE(RectOf("Canvas/Goal").y, banner.y + banner.height);
  Object("Canvas/TapCue").SetActive(true);  // as a finished line shows it, placed before it is drawn
  EXPECT_GE(RectOf("Canvas/TapCue").y, banner.y + banner.height);
  const float raised = RectOf("Canvas/Goal").y;
  AdControl::SetBannerShown(false);
  Run(1);
  EXPECT_LT(RectOf("Canvas/Goal").y, raised - banner.height + 1) << "back where it was authored";
}

}  // namespace
}  // namespace ideora::testing
