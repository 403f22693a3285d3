#pragma once
// The engine: one object a test can create twice. It owns the scene, the
// physics world, input, time, routines and the log, and runs frames.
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
#include <string>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"

namespace ideora {

class Physics2D;
class Physics3D;
class RenderTarget;
class SceneRenderer;
class Audio;
class SpriteStore;
class UiSystem;
class AdNetwork;

struct EngineOptions {
  std::string assetsDir;  // holds project.json and scenes/
  ProjectSettings project = ProjectSettings::Defaults();
  int screenWidth = 720;  // pixels, used when there is no render target
  int screenHeight = 1280;
};

class Engine {
 public:
  static constexpr int kMaxFixedSteps = 8;

  Engine(const ComponentRegistry& registry, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void Frame(float deltaSeconds);

  Log& log() { return log_; }
  Input& input() { return input_; }
  const Time& time() const { return time_; }
  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return *scenes_; }
  Physics2D& physics() { return *physics_; }
  Physics3D& physics3d() { return *physics3d_; }  // never collides with physics()
  RoutineScheduler& routines() { return routines_; }
  // Silent until the app opens a device (headless runs never do).
  Audio& audio() { return *audio_; }
  SpriteStore& sprites() { return *sprites_; }
  UiSystem& ui() { return *ui_; }
  // Both ad services: the local network as the assets' ads.json and
  // IDEORA_ADS configure it, unless replaced.
  AdNetwork& ads() { return *ads_; }
  // Before any scene loads: ads made by the old network would outlive it.
  void SetAdNetwork(std::unique_ptr<AdNetwork> network);
  const ComponentRegistry& registry() const { return registry_; }
  const ProjectSettings& project() const { return options_.project; }
  const std::string& assetsDir() const { return options_.assetsDir; }

  // Where frames are drawn; none by default (headless tests).
  void SetRenderTarget(RenderTarget* target);
  RenderTarget* renderTarget() const { return target_; }
  int screenWidth() const;
  int screenHeight() const;

  // Called at the start of every frame to feed raw events into input().
  void SetInputPump(std::function<void(Input&)> pump) { inputPump_ = std::move(pump); }

  void StartRoutine(Component& owner, Routine routine);
  // Inside a frame's phases (scene switches then wait for the frame's end).
  bool inFrame() const { return inFrame_; }

  // Runs `fn`, logging instead of propagating anything it throws: one
  // faulty component must not take the frame down.
  template <class Fn>
  void Guard(const Component& where, Fn&& fn);

 private:
  void FixedStep();
  void StartPending();
  void Render();
  void FrameUnderAd();
  void EndFrame();

  const ComponentRegistry& registry_;
  EngineOptions options_;
  Log log_;
  Input input_;
  Time time_;
  RoutineScheduler routines_{log_};
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<SpriteStore> sprites_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<Physics3D> physics3d_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AdNetwork> ads_;
  RenderTarget* target_ = nullptr;
  std::function<void(Input&)> inputPump_;
  bool inFrame_ = false;
};

void ReportComponentFailure(Log& log, const Component& where, const char* what);

template <class Fn>
void Engine::Guard(const Component& where, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ReportComponentFailure(log_, where, e.what());
  } catch (...) {
    ReportComponentFailure(log_, where, "unknown exception");
  }
}

}  // namespace ideora
