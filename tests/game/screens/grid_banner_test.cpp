// The level grid is laid out so that the banner at the bottom covers none of
// its buttons, nor the loading bar, on phones from 9:16 to the tallest.
#include <gtest/gtest.h>

#include "game/ads/ad_control.h"
#include "game/screens/start_control.h"
#include "tests/support/ad_fixture.h"

namespace ideora::testing {
namespace {

class GridBannerTest : public AdSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  GridBannerTest() : AdSceneTest(GetParam().first, GetParam().second, InstantAds(), /*shipped=*/true) {}
};

TEST_P(GridBannerTest, TheBannerCoversNoButtonOfTheGrid) {
  const auto [w, h] = GetParam();
  Open("Start");
  Run(2);
  StartControl::control->ShowSelectLevelUI();
  Run(3);
  const Rect banner = network->bannerRect(w, h);
  ASSERT_GT(banner.height, 0);
  const float top = banner.y + banner.height;
  std::vector<std::string> controls = {"Canvas/StatusBar", "Canvas/SoundUI/Switch"};
  for (int n = 1; n <= 40; ++n) controls.push_back("Canvas/SelectLevelUI/Grid/Level (" + std::to_string(n) + ")");
  for (const std::string& path : controls) {
    const Rect r = ScreenRectOf(Object(path));
    EXPECT_GE(r.y, top) << path << " on " << w << "x" << h;
    EXPECT_LE(r.y + r.height, static_cast<float>(h)) << path << " on " << w << "x" << h;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, GridBannerTest,
                         ::testing::Values(std::make_pair(720, 1280), std::make_pair(540, 960),
                                           std::make_pair(1080, 2340), std::make_pair(1440, 3120)));

}  // namespace
}  // namespace ideora::testing
