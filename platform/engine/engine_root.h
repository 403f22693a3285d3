#pragma once
// The composition: the one object that owns every subsystem (2D and 3D
// physics, audio, sprites, the scene's renderer, the interface, the ads) and
// runs frames. The desktop app, the tools and the tests each make one; a test
// can make two. Components never see this type, only the `Engine` they are
// handed (platform/scene/engine.h).
//
// One frame, in this order:
//   1. input      — the input pump feeds events, Input::BeginFrame; the ad
//                   network takes the touches its ads cover, then the
//                   interface takes the touches that begin on its controls
//   1a. ads       — the ad network's timers advance to this frame's time and
//                   every ad callback and event that is due runs here, and
//                   only here. While a full-screen ad then covers the game,
//                   the scene's time stands still and the frame skips to 7
//                   and 9-10 (no start, step or update; only routines that
//                   wait on the unscaled clock resume)
//   2. fixed steps— 0.02 s each (catching up at most kMaxFixedSteps):
//                   Start for new components, FixedUpdate, physics step
//                   (2D, then 3D), contact and trigger callbacks
//   3. Start      — components that have not started yet
//   4. Update
//   5. routines   — waits in seconds, next frame, loads
//   6. LateUpdate
//   7. render     — the scene, the interface over it, the ads over both
//   8. end-of-frame routines; the audio device rests if nothing plays
//   9. deferred destroys
//  10. pending scene load
#include <functional>
#include <memory>

#include "platform/scene/engine.h"

namespace ideora {

class SceneRenderer;

class EngineRoot final : public Engine {
 public:
  static constexpr int kMaxFixedSteps = 8;

  EngineRoot(const ComponentRegistry& registry, EngineOptions options);
  ~EngineRoot() override;

  void Frame(float deltaSeconds);

  Physics2D& physics() override { return *physics_; }
  Physics3D& physics3d() override { return *physics3d_; }
  Audio& audio() override { return *audio_; }
  SpriteStore& sprites() override { return *sprites_; }
  UiSystem& ui() override { return *ui_; }
  AdNetwork& ads() override { return *ads_; }
  // Before any scene loads: ads made by the old network would outlive it.
  void SetAdNetwork(std::unique_ptr<AdNetwork> network);

  void SetRenderTarget(RenderTarget* target);
  RenderTarget* renderTarget() const override { return target_; }
  int screenWidth() const override;
  int screenHeight() const override;

  // Called at the start of every frame to feed raw events into input().
  void SetInputPump(std::function<void(Input&)> pump) { inputPump_ = std::move(pump); }

 private:
  void FixedStep();
  void Render();
  void FrameUnderAd();
  void EndFrame();

  std::unique_ptr<Audio> audio_;
  std::unique_ptr<SpriteStore> sprites_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AdNetwork> ads_;
  RenderTarget* target_ = nullptr;
  std::function<void(Input&)> inputPump_;
};

}  // namespace ideora
