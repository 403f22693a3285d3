#pragma once
// The game's own ad network: it serves house content (another level's
// picture, a tip) and nothing fetched, but behaves as a real network does.
// Loads take the configured time and can fail with a message; the banner is
// a strip at the bottom, drawn over everything; the interstitial covers the
// screen, swallows every touch and offers a close button after a delay; the
// rewarded video counts down, can be skipped, and ends in a finished state
// the player closes. Everything it reports waits in a queue for Deliver.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_config.h"
#include "platform/ads/ad_network.h"
#include "platform/render/rect.h"

namespace ideora {

class LocalBanner;
class LocalInterstitial;
class AdOverlayPainter;
class SpriteStore;

// What is on screen now, for drawing and for tests.
enum class AdScreen { None, FullScreenAd, Video, VideoFinished };

class LocalAdNetwork final : public AdNetwork {
 public:
  explicit LocalAdNetwork(AdConfig config);
  ~LocalAdNetwork() override;

  // BannerInterstitialService
  void Initialize(std::function<void(const InitializationStatus&)> onStarted) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

  // RewardedVideoService
  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, ShowOptions options) override;

  // AdNetwork
  void ProcessInput(Input& input, int screenWidth, int screenHeight) override;
  void Deliver(double now) override;
  void Draw(RenderTarget& target) override;
  bool coversScreen() const override { return screen() != AdScreen::None; }
  const std::string& bannerUnitId() const override { return config_.bannerUnitId; }
  const std::string& interstitialUnitId() const override { return config_.interstitialUnitId; }
  bool ProcessTap(Vec2 position, int screenWidth, int screenHeight);

  const AdConfig& config() const { return config_; }
  AdScreen screen() const;
  // Pixels, origin bottom-left; empty when not shown.
  Rect bannerRect(int screenWidth, int screenHeight) const override;
  std::optional<Rect> closeButtonRect(int screenWidth, int screenHeight) const;
  std::optional<Rect> skipButtonRect(int screenWidth, int screenHeight) const;
  // Which house content the ad on screen shows.
  int shownContent() const;
  const HouseAd& HouseAdFor(int content) const;
  double videoSecondsLeftExact() const;
  // Where house pictures come from; none draws the tips alone.
  void SetSprites(SpriteStore* sprites) { sprites_ = sprites; }
  void ForgetTextures() override;
  // Whole seconds left on the rewarded video's countdown.
  int videoSecondsLeft() const;
  // The banner strip's height for a screen, as a full-width banner picks it.
  static int BannerHeight(int screenWidth, int screenHeight);

  // Used by the ads it made.
  void QueueLoad(std::function<void(bool filled, const std::string& message)> done);
  void Queue(std::function<void()> call, double delaySeconds = 0);
  // A full-screen ad over everything until its close button is tapped; the
  // close button appears `closeDelay` seconds after it opens.
  void OpenFullScreen(std::shared_ptr<const void> owner, const AdEvents& events, int content, double closeDelay);
  const LocalBanner* visibleBanner() const;
  bool closeButtonShown() const;
  // Which piece of house content the next ad shows (cycles).
  int NextHouseContent() { return houseCounter_++; }

 private:
  struct Pending {
    double due;
    std::function<void()> call;
  };
  bool Filled();
  void CloseFullScreen();
  void EndVideo(ShowResult result);
  void LoadVideo();

  AdConfig config_;
  double now_ = 0;
  std::deque<Pending> pending_;
  int loadsServed_ = 0;
  int houseCounter_ = 0;
  std::vector<std::weak_ptr<LocalBanner>> banners_;
  struct FullScreen {
    std::shared_ptr<const void> owner;  // keeps the ad alive while it shows
    const AdEvents* events = nullptr;
    int content = 0;
    double openedAt = 0;
    double closeDelay = 0;
  };
  std::optional<FullScreen> fullScreen_;
  bool videoInitialized_ = false;
  bool videoLoading_ = false;
  bool videoLoaded_ = false;
  bool videoShowing_ = false;
  double videoStartedAt_ = 0;
  ShowOptions videoOptions_;
  std::unique_ptr<AdOverlayPainter> painter_;
  SpriteStore* sprites_ = nullptr;
};

}  // namespace ideora
