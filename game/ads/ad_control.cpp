/*
 * Holds the game's banner and interstitial and passes other components' requests to whichever
 * instance `control` names. Awake settles which instance stays, starts the ad service and creates
 * the banner hidden; Start then requests the first interstitial. Both ads report to the same
 * handlers, which write log lines, and a closed ad leads to a new interstitial request.
 */
#include "game/ads/ad_control.h"

#include "platform/ads/ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

Ref<AdControl> AdControl::control;

void AdControl::ShowInterstitialHook() {
  if (AdControl* live = control.get()) live->showInterstitial();
}

void AdControl::SetBannerShown(bool shown) {
  AdControl* live = control.get();
  // The view stays empty until ShowBannerAD has run, so it is checked as well as the component.
  if (!live || !live->bannerView) return;
  if (shown) live->bannerView->Show();
  else live->bannerView->Hide();
}

void AdControl::Fields(FieldVisitor& v) {
  v.Method("ShowBannerAD", [this] { ShowBannerAD(); });
  v.Method("loadInterstitial", [this] { loadInterstitial(); });
  v.Method("showInterstitial", [this] { showInterstitial(); });
  v.Method("RemoveBannerAD", [this] { RemoveBannerAD(); });
}

void AdControl::Awake() {
  if (control && control.get() != this) {
    // Start tests this flag, so a duplicate requests no interstitial of its own. It leaves here
    // before touching `control` or the ad service.
    duplicate_ = true;
    gameObject().scene().Destroy(gameObject());
    return;
  }
  control = this;
  gameObject().scene().DontDestroyOnLoad(gameObject());
  initAds();
  // Hide below dereferences bannerView, so the banner has to be created first.
  ShowBannerAD();
  bannerView->Hide();  // the level grid shows it
}

void AdControl::Start() {
  if (!duplicate_) loadInterstitial();
}

void AdControl::initAds() {
  engine().ads().banners().Initialize([](const InitializationStatus&) {});
  // Written as soon as Initialize returns; the status handed to the callback has no part in it.
  engine().log().Info("Ad service started");
}

void AdControl::Subscribe(AdEvents& events) {
  // An event that arrives after this component is gone does nothing.
  std::weak_ptr<Component> alive = weak_from_this();
  // Wraps a member handler as a listener. The generic `args` lets one wrapper serve both EventArgs
  // and AdFailedToLoadEventArgs. The weak pointer is tested before `this` is used, because the raw
  // pointer alone cannot tell that the component is gone.
  auto bind = [alive, this](auto handler) {
    return [alive, this, handler](const void* sender, const auto& args) {
      if (alive.lock()) (this->*handler)(sender, args);
    };
  };
  events.OnAdLoaded += bind(&AdControl::HandleOnAdLoaded);
  events.OnAdFailedToLoad += bind(&AdControl::HandleOnAdFailedToLoad);
  events.OnAdOpening += bind(&AdControl::HandleOnAdOpened);
  events.OnAdClosed += bind(&AdControl::HandleOnAdClosed);
  events.OnAdLeavingApplication += bind(&AdControl::HandleOnAdLeavingApplication);
}

void AdControl::ShowBannerAD() {
  AdNetwork& ads = engine().ads();
  bannerView = ads.banners().CreateBanner(ads.bannerUnitId(), AdSize::SmartBanner, AdPosition::Bottom);
  // Subscribing before LoadAd means that no event of the load can come too early for the handlers.
  Subscribe(bannerView->events);
  bannerView->LoadAd(AdRequest::Builder().Build());
}

void AdControl::loadInterstitial() {
  AdNetwork& ads = engine().ads();
  interstitial = ads.banners().CreateInterstitial(ads.interstitialUnitId());
  Subscribe(interstitial->events);
  interstitial->LoadAd(AdRequest::Builder().Build());
}

void AdControl::showInterstitial() {
  // When no interstitial is ready the call is spent on requesting one, and nothing is shown this
  // time.
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
  else loadInterstitial();
}

void AdControl::RemoveBannerAD() {
  if (bannerView) bannerView->Destroy();
}

void AdControl::HandleOnAdLoaded(const void*, const EventArgs&) {
  engine().log().Info("HandleAdLoaded event received");
}

void AdControl::HandleOnAdFailedToLoad(const void*, const AdFailedToLoadEventArgs& args) {
  engine().log().Info("HandleFailedToReceiveAd event received with message: " + args.Message);
}

void AdControl::HandleOnAdOpened(const void*, const EventArgs&) { engine().log().Info("HandleAdOpened event received"); }

void AdControl::HandleOnAdClosed(const void*, const EventArgs&) {
  engine().log().Info("HandleAdClosed event received");
  // Requests the replacement now, so that the next showInterstitial has a chance to find it
  // loaded.
  loadInterstitial();
}

void AdControl::HandleOnAdLeavingApplication(const void*, const EventArgs&) {
  engine().log().Info("HandleAdLeavingApplication event received");
}

}  // namespace ideora
