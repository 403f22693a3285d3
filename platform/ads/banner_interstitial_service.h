#pragma once
// The banner-and-interstitial ad service as the game sees it. Ads are made
// from an ad unit identifier, loaded with a request, and report through
// their five events.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/ad_events.h"

namespace ideora {

// What both ad kinds offer.
class Ad {
 public:
  virtual ~Ad() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  // The ad is gone for good: later calls do nothing.
  virtual void Destroy() = 0;
  AdEvents events;
};

class BannerView : public Ad {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class InterstitialAd : public Ad {
 public:
  virtual bool IsLoaded() const = 0;
  // Shows it over everything if it is loaded; otherwise nothing happens.
  virtual void Show() = 0;
};

class BannerInterstitialService {
 public:
  virtual ~BannerInterstitialService() = default;
  virtual void Initialize(std::function<void(const InitializationStatus&)> onStarted) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace ideora
