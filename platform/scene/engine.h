#pragma once
// The engine as a component sees it: the scene it lives in, time, input,
// routines, the scene manager and the log, owned here, and the subsystems
// (physics, audio, sprites, interface, ads, the render target), which the
// composition above every subsystem (platform/engine/engine_root.h) owns and
// hands out. The frame loop and its order live there too.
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
  virtual ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Input& input() { return input_; }
  const Time& time() const { return time_; }
  Scene& scene() { return *scene_; }
  SceneManager& scenes() { return *scenes_; }
  virtual Physics2D& physics() = 0;
  virtual Physics3D& physics3d() = 0;  // never collides with physics()
  RoutineScheduler& routines() { return routines_; }
  // Silent until the app opens a device (headless runs never do).
  virtual Audio& audio() = 0;
  virtual SpriteStore& sprites() = 0;
  virtual UiSystem& ui() = 0;
  // Both ad services: the local network as the assets' ads.json and
  // IDEORA_ADS configure it, unless replaced.
  virtual AdNetwork& ads() = 0;
  const ComponentRegistry& registry() const { return registry_; }
  const ProjectSettings& project() const { return options_.project; }
  const std::string& assetsDir() const { return options_.assetsDir; }

  // Where frames are drawn; none by default (headless tests).
  virtual RenderTarget* renderTarget() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  void StartRoutine(Component& owner, Routine routine);
  // Inside a frame's phases (scene switches then wait for the frame's end).
  bool inFrame() const { return inFrame_; }

  // Runs `fn`, logging instead of propagating anything it throws: one
  // faulty component must not take the frame down.
  template <class Fn>
  void Guard(const Component& where, Fn&& fn);

 protected:
  Engine(const ComponentRegistry& registry, EngineOptions options);
  // The composition's destructor calls this first, while every subsystem a
  // component's OnDestroy may reach still lives; it then lets the scene go
  // before those subsystems.
  void CloseScene();
  // Starts the components that have not started yet.
  void StartPending();

  const ComponentRegistry& registry_;
  EngineOptions options_;
  Log log_;
  Input input_;
  Time time_;
  RoutineScheduler routines_{log_};
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneManager> scenes_;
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
