/*
 * Takes an ad from its load request to its showing: the network's queued answer sets the state and
 * raises the event, and showing an interstitial uses its load up.
 */
#include "platform/ads/local_ads.h"

#include "platform/ads/local_ad_network.h"

namespace ideora {

void LocalAdLoad::StartLoad(std::shared_ptr<Ad> self) {
  if (destroyed_) return;
  loading_ = true;
  network_.QueueLoad([this, self](bool filled, const std::string& message) {
    loading_ = false;
    // Destroy may come before the answer; then no event is raised and no house content is used.
    if (destroyed_) return;
    if (filled) {
      loaded_ = true;
      content_ = network_.NextHouseContent();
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
