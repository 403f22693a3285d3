#pragma once
// The banner and interstitial objects the local network hands out.
#include <memory>
#include <string>

#include "platform/ads/banner_interstitial_service.h"

namespace ideora {

class LocalAdNetwork;

// The load both kinds share: the network answers it later with a fill or a
// failure, and a filled ad holds one piece of house content.
class LocalAdLoad {
 public:
  int content() const { return content_; }

 protected:
  explicit LocalAdLoad(LocalAdNetwork& network) : network_(network) {}
  // `self` is the ad, kept alive until the answer has been delivered.
  void StartLoad(std::shared_ptr<Ad> self);

  LocalAdNetwork& network_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
  int content_ = 0;
};

class LocalBanner final : public BannerView, public LocalAdLoad, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(LocalAdNetwork& network, AdPosition position) : LocalAdLoad(network), position_(position) {}
  void LoadAd(const AdRequest&) override { StartLoad(shared_from_this()); }
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  void Destroy() override { destroyed_ = true; }

  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  AdPosition position() const { return position_; }

 private:
  AdPosition position_;
  bool hidden_ = false;  // a loaded banner shows until it is hidden
};

class LocalInterstitial final : public InterstitialAd,
                                public LocalAdLoad,
                                public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(LocalAdNetwork& network) : LocalAdLoad(network) {}
  // An interstitial is loaded once; a second load of the same one waits for the first.
  void LoadAd(const AdRequest&) override {
    if (!loading_ && !loaded_) StartLoad(shared_from_this());
  }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override;
  void Destroy() override { destroyed_ = true; }
};

}  // namespace ideora
