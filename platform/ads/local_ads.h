#pragma once
// The banner and interstitial objects the local network hands out.
#include <memory>

#include "platform/ads/banner_interstitial_service.h"

namespace ideora {

class LocalAdNetwork;

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(LocalAdNetwork& network, AdPosition position) : network_(network), position_(position) {}
  void LoadAd(const AdRequest& request) override;
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  void Destroy() override { destroyed_ = true; }

  bool visible() const { return loaded_ && !hidden_ && !destroyed_; }
  AdPosition position() const { return position_; }
  int content() const { return content_; }

 private:
  LocalAdNetwork& network_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;  // a loaded banner shows until it is hidden
  bool destroyed_ = false;
  int content_ = 0;
};

class LocalInterstitial final : public InterstitialAd, public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(LocalAdNetwork& network) : network_(network) {}
  void LoadAd(const AdRequest& request) override;
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override;
  void Destroy() override { destroyed_ = true; }

  int content() const { return content_; }

 private:
  LocalAdNetwork& network_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
  int content_ = 0;
};

}  // namespace ideora
