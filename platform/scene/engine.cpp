/*
 * Sets up and tears down the scene side of the engine and runs component code behind Guard, whose
 * caught exceptions become one log line each. The fixed step is copied from the project settings
 * once, at construction.
 */
#include "platform/scene/engine.h"

#include "platform/core/quote_input.h"

namespace ideora {

void ReportComponentFailure(Log& log, const Component& where, const char* what) {
  log.Error(std::string(where.TypeName()) + " on " + QuoteInput(where.gameObject().name()) + " failed: " + what);
}

Engine::Engine(const ComponentRegistry& registry, EngineOptions options)
    : registry_(registry), options_(std::move(options)) {
  time_.fixedDeltaTime = options_.project.fixedStep;
  scene_ = std::make_unique<Scene>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() = default;

void Engine::CloseScene() {
  scenes_.reset();  // joins a background read
  scene_->DestroyAll();
}

void Engine::StartRoutine(Component& owner, Routine routine) {
  routines_.Start(owner, std::move(routine), RoutineClock{time_.now(), time_.unscaledTime, time_.frameCount});
}

void Engine::StartPending() {
  scene_->ForEachUnstarted([&](Component& c) {
    // Set before the call, so a Start that throws still leaves the component marked as started.
    c.started_ = true;
    Guard(c, [&] { c.Start(); });
  });
}

}  // namespace ideora
