#include "platform/ads/local_ads.h"

#include "platform/ads/local_ad_network.h"

namespace ideora {

void LocalBanner::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  std::shared_ptr<LocalBanner> self = shared_from_this();
  network_.QueueLoad([self](bool filled, const std::string& message) {
    if (self->destroyed_) return;
    if (filled) {
      self->loaded_ = true;
      self->content_ = self->network_.NextHouseContent();
      self->events.OnAdLoaded.Raise(self.get(), {});
    } else {
      self->events.OnAdFailedToLoad.Raise(self.get(), {message});
    }
  });
}

void LocalInterstitial::LoadAd(const AdRequest&) {
  // An interstitial is loaded once; a second load of the same one waits for the first.
  if (destroyed_ || loading_ || loaded_) return;
  loading_ = true;
  std::shared_ptr<LocalInterstitial> self = shared_from_this();
  network_.QueueLoad([self](bool filled, const std::string& message) {
    self->loading_ = false;
    if (self->destroyed_) return;
    if (filled) {
      self->loaded_ = true;
      self->content_ = self->network_.NextHouseContent();
      self->events.OnAdLoaded.Raise(self.get(), {});
    } else {
      self->events.OnAdFailedToLoad.Raise(self.get(), {message});
    }
  });
}

void LocalInterstitial::Show() {
  if (!IsLoaded()) return;
  loaded_ = false;  // shown once
  network_.OpenFullScreen(shared_from_this(), events, content_, network_.config().closeButtonDelaySeconds);
}

}  // namespace ideora
