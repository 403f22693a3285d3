#pragma once
// Both ad services behind one object the engine drives each frame: it takes
// the touches its ads cover, advances their timers and delivers what its
// services queued, and draws its ads over the scene and the interface.
#include <string>

#include "platform/ads/banner_interstitial_service.h"
#include "platform/ads/rewarded_video_service.h"
#include "platform/render/rect.h"

namespace ideora {

class Input;
class RenderTarget;

class AdNetwork : public BannerInterstitialService, public RewardedVideoService {
 public:
  // The two services, as the game calls them.
  BannerInterstitialService& banners() { return *this; }
  RewardedVideoService& rewarded() { return *this; }

  // Right after Input::BeginFrame, before the interface sees the touches.
  virtual void ProcessInput(Input& input, int screenWidth, int screenHeight) = 0;
  // Advances to `now` (game seconds) and runs the callbacks and events that
  // are due, in the order they were queued.
  virtual void Deliver(double now) = 0;
  // After the interface is drawn.
  virtual void Draw(RenderTarget& target) = 0;
  // The account's ad unit identifiers, from the configuration.
  virtual const std::string& bannerUnitId() const = 0;
  virtual const std::string& interstitialUnitId() const = 0;
  // When the render target goes away or is replaced.
  virtual void ForgetTextures() = 0;
  // True while a full-screen ad covers the game.
  virtual bool coversScreen() const = 0;
  // Where a banner shows on a screen of that size (pixels, origin bottom-left);
  // empty while none does.
  virtual Rect bannerRect(int screenWidth, int screenHeight) const = 0;
};

}  // namespace ideora
