#pragma once
// The banner and the interstitial, one of each per run. Lives on an object
// of the menu scene, survives every scene load, and a copy that arrives with
// a reloaded menu removes itself. Other components reach it through
// `control`; when none exists (a level started directly) their hooks skip.
#include <memory>

#include "platform/ads/banner_interstitial_service.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class AdControl final : public ComponentOf<AdControl> {
 public:
  static constexpr const char* kTypeName = "AdControl";
  static Ref<AdControl> control;

  // The hooks other components call; each does nothing without an AdControl.
  static void ShowInterstitialHook();
  static void SetBannerShown(bool shown);

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  void ShowBannerAD();
  void loadInterstitial();
  void showInterstitial();
  void RemoveBannerAD();

  void HandleOnAdLoaded(const void* sender, const EventArgs& args);
  void HandleOnAdFailedToLoad(const void* sender, const AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened(const void* sender, const EventArgs& args);
  void HandleOnAdClosed(const void* sender, const EventArgs& args);
  void HandleOnAdLeavingApplication(const void* sender, const EventArgs& args);

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;

 private:
  void initAds();
  void Subscribe(AdEvents& events);
  bool duplicate_ = false;
};

}  // namespace ideora
