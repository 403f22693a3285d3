#pragma once
// The banner-and-interstitial ad service as the game sees it. Ads are made
// from an ad unit identifier, loaded with a request, and report through
// their five events.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_events.h"

namespace ideora {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // The banner is gone for good: later calls do nothing.
  virtual void Destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows it over everything if it is loaded; otherwise nothing happens.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  AdEvents events;
};

class BannerInterstitialService {
 public:
  virtual ~BannerInterstitialService() = default;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onStarted) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace ideora
