/*
 * Puts one rewarded placement of the ad network behind free functions. A show request is dropped
 * unless a video is ready, and its outcome comes back later through a callback tied to the asking
 * component. LogShowResult reduces that outcome to watched or not.
 */
#include "game/ads/rewarded_video.h"

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void StartRewardedVideo(Engine& engine) { engine.ads().rewarded().Initialize(std::string(kRewardedPlacement)); }

bool RewardedVideoReady(Engine& engine) { return engine.ads().rewarded().IsReady(kRewardedPlacement); }

void ShowRewardedVideo(Component& owner, std::function<void(ShowResult)> handle) {
  Engine& engine = owner.engine();
  if (!RewardedVideoReady(engine)) return;
  std::weak_ptr<Component> alive = owner.weak_from_this();
  ShowOptions options;
  options.resultCallback = [alive, handle = std::move(handle), &engine](ShowResult result) {
    // The lock keeps the component alive while the handler runs; destroyPending also turns away
    // one that still exists but is already marked for destruction.
    const std::shared_ptr<Component> live = alive.lock();
    if (!live || live->gameObject().destroyPending()) return;
    engine.Guard(*live, [&] { handle(result); });
  };
  engine.ads().rewarded().Show(kRewardedPlacement, std::move(options));
}

bool LogShowResult(Log& log, ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      log.Info("The ad was successfully shown.");
      return true;
    case ShowResult::Skipped:
      log.Info("The ad was skipped before reaching the end.");
      return false;
    case ShowResult::Failed:
      log.Error("The ad failed to be shown.");
      return false;
  }
  // Reached only by a value outside the three enumerators, which counts as not watched.
  return false;
}

}  // namespace ideora
