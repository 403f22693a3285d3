#include "app/game_app.h"

#include <SDL.h>

#include <chrono>

#include "game/register_game.h"
#include "game/text/language.h"
#include "platform/audio/audio.h"
#include "platform/files/paths.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/camera_component.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/window_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"

namespace ideora {

GameApp::~GameApp() {
  engine_.reset();  // the scene goes before the window it drew into
  target_.reset();
}

std::unique_ptr<GameApp> GameApp::Create(const CommandLine& options, std::string& error) {
  std::unique_ptr<GameApp> app(new GameApp());
  app->options_ = options;
  const std::string assets = ProjectDataPath();
  auto project = ProjectSettings::LoadFile(assets + "/project.json", error);
  if (!project) return nullptr;
  app->engine_ = std::make_unique<Engine>(GameRegistry(), EngineOptions{assets, *project, options.width, options.height});
  Engine& engine = *app->engine_;

  if (!options.headless) {
    app->target_ = WindowTarget::Create(WindowOptions{}, engine.log());
    if (!app->target_) {
      error = "no window could be opened (try --headless)";
      return nullptr;
    }
  } else if (!options.screenshot.empty()) {
    app->target_ = OffscreenTarget::Create(options.width, options.height, engine.log());
    if (!app->target_) {
      error = "no offscreen frame could be made";
      return nullptr;
    }
  }
  engine.SetRenderTarget(app->target_.get());
  SetTextLanguage(LanguageCode(SystemLanguage()));  // CJK glyph shapes follow the player's language
  if (!options.headless) engine.audio().Open();  // silent, with a log line, when there is no device

  if (!options.replay.empty()) {
    auto script = ScriptedInputSource::LoadFile(options.replay, error);
    if (!script) return nullptr;
    app->script_ = std::make_unique<ScriptedInputSource>(std::move(*script));
  } else if (auto* window = dynamic_cast<WindowTarget*>(app->target_.get())) {
    app->sdlInput_ = std::make_unique<SdlInputSource>([window] {
      WindowMetrics m;
      SDL_GetWindowSize(window->window(), &m.pointWidth, &m.pointHeight);
      m.pixelWidth = window->width();
      m.pixelHeight = window->height();
      return m;
    });
  }
  GameApp* self = app.get();
  engine.SetInputPump([self](Input& input) {
    Engine& e = *self->engine_;
    if (self->sdlInput_) {
      if (self->sdlInput_->Poll(input)) self->quit_ = true;
    } else if (self->target_) {
      // A window driven by a script still needs its events pumped to stay alive.
      SDL_Event event;
      while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) self->quit_ = true;
    }
    if (self->script_) {
      self->script_->Play(static_cast<int>(e.time().frameCount), input, [&e](Vec2 world) {
        Camera* camera = Camera::Main(e);
        return camera ? camera->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy() : world;
      });
    }
  });

  if (!engine.scenes().LoadNow(options.scene)) {
    error = "the first scene '" + options.scene + "' could not be loaded";
    return nullptr;
  }
  return app;
}

bool GameApp::Step(float dt) {
  engine_->Frame(dt);
  return !quit_;
}

int GameApp::Run() {
  using Clock = std::chrono::steady_clock;
  const bool fixed = options_.dt.has_value() || options_.headless;
  const float fixedDt = options_.dt.value_or(1.0f / 60.0f);
  auto last = Clock::now();
  for (long long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    float dt = fixedDt;
    if (!fixed) {
      const auto now = Clock::now();
      // A stall (window dragged, debugger) must not fling bodies across the level.
      dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
      last = now;
    }
    const bool lastFrame = options_.frames >= 0 && frame + 1 == options_.frames;
    // A screenshot shows what a player would see: labels wait for the font,
    // which a fast headless run may otherwise outrun.
    if (lastFrame && !options_.screenshot.empty()) FontLibrary::Shared().WaitUntilLoaded();
    if (!Step(dt)) break;
    if (lastFrame && target_ && !options_.screenshot.empty() && !target_->SaveScreenshot(options_.screenshot)) {
      engine_->log().Error("screenshot failed: " + target_->lastError());
      return 1;
    }
    if (target_) target_->Present();
  }
  return 0;
}

}  // namespace ideora
