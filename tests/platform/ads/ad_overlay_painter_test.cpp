// The banner's drawing is kept while it shows the same thing: a banner left
// alone is not drawn again, another ad's content shows at once, and after a
// full-screen ad, whose frames age the banner's labels away, the banner is
// drawn whole again. Every word of the overlay shows in the player's
// language, English where the file has none for it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ads/local_ad_network.h"
#include "platform/core/log.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"

namespace ideora {
namespace {

constexpr int kWidth = 360, kHeight = 640;
// More frames than the label textures are kept unused.
constexpr int kLongAd = 200;

AdConfig TwoTips() {
  AdConfig c;
  c.loadDelaySeconds = 0;
  c.closeButtonDelaySeconds = 0;
  c.houseAds = {{"", LocalizedText("I")}, {"", LocalizedText("WWWWWWWW")}};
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

// A frame of the overlay drawn in each of a few languages, no time passing
// between them.
class AdWordsDrawing : public ::testing::Test {
 protected:
  AdWordsDrawing() : target(OffscreenTarget::Create(kWidth, kHeight, log)) {
    FontLibrary::Shared().StartLoading();
    FontLibrary::Shared().WaitUntilLoaded();
  }
  ~AdWordsDrawing() override { SetTextLanguage("en"); }  // the process-wide language every other test draws in

  std::vector<std::uint8_t> FrameIn(LocalAdNetwork& network, const char* language) {
    SetTextLanguage(language);
    target->BeginFrame();
    target->painter().Clear({0, 0, 0, 1});
    network.Draw(*target);
    const std::optional<RgbImage> frame = target->ReadPixels();
    target->Present();
    return frame ? frame->rgb : std::vector<std::uint8_t>();
  }

  Log log;
  std::unique_ptr<OffscreenTarget> target;
};

TEST_F(AdWordsDrawing, EachWordShowsInThePlayersLanguageAndInEnglishWhereItHasNone) {
  // One word at a time has a text per language; the others are the same in every language.
  LocalizedText word;
  word.Set("en", "Ab");
  word.Set("fr", "WWWWWW");
  word.Set("ja", "広告広告");
  struct Case {
    const char* name;
    AdScreen screen;
    std::function<void(AdConfig&)> localize;
  };
  const Case cases[] = {
      {"the banner's tip", AdScreen::None, [&](AdConfig& c) { c.houseAds[0].tip = word; }},
      {"the banner's tag", AdScreen::None, [&](AdConfig& c) { c.adTag = word; }},
      {"the interstitial's tip", AdScreen::FullScreenAd, [&](AdConfig& c) { c.houseAds[0].tip = word; }},
      {"the interstitial's tag", AdScreen::FullScreenAd, [&](AdConfig& c) { c.adTag = word; }},
      {"the video's tip", AdScreen::Video, [&](AdConfig& c) { c.houseAds[0].tip = word; }},
      {"the video's skip button", AdScreen::Video, [&](AdConfig& c) { c.skipButton = word; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdConfig config;
    config.loadDelaySeconds = 0;
    config.closeButtonDelaySeconds = 100;  // no close button comes to differ between frames
    config.videoSeconds = 100;
    config.houseAds = {{"", LocalizedText("Tip")}};
    config.adTag = LocalizedText("T");
    config.skipButton = LocalizedText("S");
    c.localize(config);
    LocalAdNetwork network(config);
    std::shared_ptr<BannerView> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    if (c.screen == AdScreen::None) {
      banner = network.CreateBanner("banner", AdSize::SmartBanner, AdPosition::Bottom);
      banner->LoadAd({});
    } else if (c.screen == AdScreen::FullScreenAd) {
      interstitial = network.CreateInterstitial("interstitial");
      interstitial->LoadAd({});
    } else {
      network.rewarded().Initialize("rewardedVideo");
    }
    network.Deliver(0);
    if (interstitial) interstitial->Show();
    if (c.screen == AdScreen::Video) network.Show("rewardedVideo", {});
    ASSERT_EQ(network.screen(), c.screen);

    // In this order, so a banner kept from the frame before has to notice the change.
    const auto english = FrameIn(network, "en");
    const auto french = FrameIn(network, "fr");
    const auto canadianFrench = FrameIn(network, "fr-CA");
    const auto german = FrameIn(network, "de");
    const auto japanese = FrameIn(network, "ja");
    ASSERT_FALSE(english.empty());
    EXPECT_NE(french, english) << "French shows its own text";
    EXPECT_EQ(canadianFrench, french) << "a region without a text of its own shows its language's";
    EXPECT_EQ(german, english) << "a language without a text shows the English one";
    EXPECT_NE(japanese, english);
    EXPECT_NE(japanese, french);
  }
}

}  // namespace
}  // namespace ideora
