#include "platform/engine/engine_root.h"

#include "platform/ads/local_ad_network.h"
#include "platform/audio/audio.h"
#include "platform/engine/scene_renderer.h"
#include "platform/files/paths.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/render_target.h"
#include "platform/resources/sprite_store.h"
#include "platform/ui/ui_system.h"

namespace ideora {

EngineRoot::EngineRoot(const ComponentRegistry& registry, EngineOptions options)
    : Engine(registry, std::move(options)) {
  audio_ = std::make_unique<Audio>(log_);
  sprites_ = std::make_unique<SpriteStore>(
      log_, std::vector<std::string>{options_.assetsDir + "/sprites", GeneratedDataPath() + "/sprites"});
  physics_ = std::make_unique<Physics2D>(*this, options_.project.gravity);
  for (const auto& [name, material] : options_.project.physicsMaterials)
    physics_->DefineMaterial(name, {material.friction, material.bounciness});
  physics3d_ = std::make_unique<Physics3D>(Vec3(options_.project.gravity));
  renderer_ = std::make_unique<SceneRenderer>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
  std::string problem;
  auto network = std::make_unique<LocalAdNetwork>(LoadAdConfig(options_.assetsDir, &problem));
  if (!problem.empty()) log_.Error(problem);
  network->SetSprites(sprites_.get());
  ads_ = std::move(network);
}

void EngineRoot::SetAdNetwork(std::unique_ptr<AdNetwork> network) { ads_ = std::move(network); }

EngineRoot::~EngineRoot() {
  CloseScene();
  ui_.reset();
  ads_.reset();
  renderer_.reset();
  // Whatever a teardown left in the scene goes while the worlds, the sprites
  // and the audio its components point into still live.
  scene_.reset();
}

void EngineRoot::SetRenderTarget(RenderTarget* target) {
  // Textures belong to the renderer that made them: a new target starts afresh.
  if (target != target_) {
    ui_->ForgetTextures();
    ads_->ForgetTextures();
  }
  target_ = target;
}

int EngineRoot::screenWidth() const { return target_ ? target_->width() : options_.screenWidth; }
int EngineRoot::screenHeight() const { return target_ ? target_->height() : options_.screenHeight; }

void EngineRoot::FixedStep() {
  scene_->ForEachActiveComponent([&](Component& c) {
    if (c.started()) Guard(c, [&] { c.FixedUpdate(); });
  }, Component::kFixedUpdate);
  physics_->Step(time_.fixedDeltaTime);
  physics3d_->Step(time_.fixedDeltaTime);
  physics_->DeliverEvents();
}

void EngineRoot::Render() {
  if (!target_) return;
  target_->BeginFrame();
  renderer_->Draw(*target_);
  ui_->Draw(*target_);
  renderer_->DrawOverInterface(*target_);
  ads_->Draw(*target_);
}

void EngineRoot::Frame(float deltaSeconds) {
  inFrame_ = true;
  if (inputPump_) inputPump_(input_);
  input_.BeginFrame();
  ads_->ProcessInput(input_, screenWidth(), screenHeight());
  ui_->ProcessInput(input_);

  // The ad's countdown and close delay run on their own clock; an ad that
  // closes here gives this frame back to the scene.
  time_.unscaledTime += deltaSeconds;
  ads_->Deliver(time_.unscaledTime);
  const bool covered = ads_->coversScreen();
  time_.deltaTime = covered ? 0.f : deltaSeconds;
  time_.time += time_.deltaTime;
  if (covered) {
    FrameUnderAd();
    return;
  }
  int steps = 0;
  // A small tolerance so that 3 frames of 1/150 s make exactly one 0.02 s step.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    if (steps++ == kMaxFixedSteps) {
      time_.fixedTime = time_.time;  // too far behind: drop time rather than spiral
      break;
    }
    time_.fixedTime += time_.fixedDeltaTime;
    StartPending();  // Start comes before a component's first FixedUpdate too
    time_.inFixedStep = true;
    FixedStep();
    time_.inFixedStep = false;
  }

  StartPending();
  scene_->ForEachActiveComponent([&](Component& c) {
    if (c.started()) Guard(c, [&] { c.Update(); });
  }, Component::kUpdate);
  routines_.ResumeFrame(RoutineClock{time_.time, time_.unscaledTime, time_.frameCount}, scene_->leaving());
  scene_->ForEachActiveComponent([&](Component& c) {
    if (c.started()) Guard(c, [&] { c.LateUpdate(); });
  }, Component::kLateUpdate);
  Render();
  routines_.ResumeEndOfFrame(RoutineClock{time_.time, time_.unscaledTime, time_.frameCount}, scene_->leaving());
  EndFrame();
}

// The scene stands still: no start, step or update runs, and only routines
// waiting on the unscaled clock go on, so a level opened under the ad begins
// as authored once it closes. The picture behind the ad is still drawn, and a
// background load goes on building.
void EngineRoot::FrameUnderAd() {
  routines_.ResumeUnscaled(RoutineClock{time_.time, time_.unscaledTime, time_.frameCount}, scene_->leaving());
  Render();
  EndFrame();
}

void EngineRoot::EndFrame() {
  audio_->RestWhenSilent();
  scene_->FlushDestroys();
  inFrame_ = false;  // scene switches happen here, between frames
  scenes_->AdvanceBackgroundLoad();
  scenes_->ApplyPending();
  ++time_.frameCount;
}

}  // namespace ideora
