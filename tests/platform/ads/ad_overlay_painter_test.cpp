// The banner's drawing is kept while it shows the same thing: a banner left
// alone is not drawn again, another ad's content shows at once, and after a
// full-screen ad, whose frames age the banner's labels away, the banner is
// drawn whole again.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/local_ad_network.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"

namespace ideora {
namespace {

constexpr int kWidth = 360, kHeight = 640;
// More frames than the label textures are kept unused.
constexpr int kLongAd = 200;

AdConfig TwoTips() {
  AdConfig c;
  c.loadDelaySeconds = 0;
  c.closeButtonDelaySeconds = 0;
  c.houseAds = {{"", "I"}, {"", "WWWWWWWW"}};
  return c;
}

class AdBannerDrawing : public ::testing::Test {
 protected:
  AdBannerDrawing() : network(TwoTips()), target(OffscreenTarget::Create(kWidth, kHeight, log)) {
    FontLibrary::Shared().StartLoading();
    FontLibrary::Shared().WaitUntilLoaded();
    banner = network.CreateBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
    banner->LoadAd({});
    Deliver();
  }
  void Deliver() { network.Deliver(now += 1.0 / 60); }
  void Frame() {
    target->BeginFrame();
    target->painter().Clear({0, 0, 0, 1});
    network.Draw(*target);
    target->Present();
  }
  // Dark pixels on the light strip: the tip's letters and the tag's.
  int Ink() {
    const Rect strip = network.bannerRect(kWidth, kHeight);
    int ink = 0;
    for (int y = static_cast<int>(strip.y); y < static_cast<int>(strip.y + strip.height); ++y)
      for (int x = 0; x < kWidth; ++x) ink += target->PixelAt(x, y).r < 0.5f;
    return ink;
  }

  Log log;
  LocalAdNetwork network;
  std::unique_ptr<OffscreenTarget> target;
  std::shared_ptr<BannerView> banner;
  double now = 0;
};

TEST_F(AdBannerDrawing, IsKeptWhileTheSameAndDrawnAfreshWhenNot) {
  ASSERT_GT(network.bannerRect(kWidth, kHeight).height, 0);
  Frame();
  const int narrowTip = Ink();
  ASSERT_GT(narrowTip, 0);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(target->framesShown(), 1);
  EXPECT_EQ(Ink(), narrowTip);

  banner->LoadAd({});  // the next house content
  Deliver();
  Frame();
  EXPECT_EQ(target->framesShown(), 2);
  const int wideTip = Ink();
  EXPECT_GT(wideTip, narrowTip + 50);

  auto interstitial = network.CreateInterstitial("interstitial");
  interstitial->LoadAd({});
  Deliver();
  interstitial->Show();
  ASSERT_EQ(network.screen(), AdScreen::FullScreenAd);
  for (int i = 0; i < kLongAd; ++i) {
    Deliver();
    Frame();
  }
  const std::optional<Rect> close = network.closeButtonRect(kWidth, kHeight);
  ASSERT_TRUE(close);
  ASSERT_TRUE(network.ProcessTap({close->x + close->width / 2, close->y + close->height / 2}, kWidth, kHeight));
  ASSERT_EQ(network.screen(), AdScreen::None);
  Frame();
  EXPECT_EQ(Ink(), wideTip) << "the banner as it was before the full-screen ad";
}

}  // namespace
}  // namespace ideora
