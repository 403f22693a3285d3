#include "app/game_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "app/desktop_keys.h"
#include "app/quiet_audio_library.h"
#include "game/register_game.h"
#include "game/screens/back_key.h"
#include "game/text/language.h"
#include "platform/audio/audio.h"
#include "platform/core/quote_input.h"
#include "platform/files/paths.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/camera_component.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/window_size_file.h"
#include "platform/render/window_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"

namespace ideora {
namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// A window needs an X or Wayland display, unless SDL was told a driver of
// its own (the offscreen one under CI).
bool DisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER"); }

WindowOptions WindowFor(const CommandLine& options) {
  WindowOptions window;
  if (options.sizeGiven) window.size = {options.width, options.height};
  else if (auto remembered = ReadWindowSize(WindowSizeFilePath())) window.size = *remembered;
#ifdef __EMSCRIPTEN__
  // The page's animation frames pace the loop; waiting out a frame here
  // would stall the whole page.
  window.vsync = false;
#endif
  return window;
}

}  // namespace

GameApp::~GameApp() {
  engine_.reset();  // the scene goes before the window it drew into
  target_.reset();
}

std::unique_ptr<GameApp> GameApp::Create(const CommandLine& options, std::string& error) {
  if (!options.headless && !DisplayAvailable()) {
    error = "no display to open a window on (DISPLAY is not set); use --headless, or run it under xvfb-run";
    return nullptr;
  }
  std::unique_ptr<GameApp> app(new GameApp());
  app->options_ = options;
  const std::string assets = ProjectDataPath();
  auto project = ProjectSettings::LoadFile(assets + "/project.json", error);
  if (!project) return nullptr;
  app->engine_ = std::make_unique<EngineRoot>(GameRegistry(), EngineOptions{assets, *project, options.width, options.height});
  EngineRoot& engine = *app->engine_;
  // The terminal is for the player: what went wrong. Everything else goes to
  // the log file, the last two runs of it.
  engine.log().SetTerminalLevel(options.verbose ? LogLevel::Info : LogLevel::Warning);
  const std::string logPath = PersistentDataPath() + "/ideora.log";
  if (!engine.log().OpenFile(logPath)) engine.log().Warning("the log file " + logPath + " cannot be written");
  engine.log().Info("content from " + assets + " and " + GeneratedDataPath() + "; data in " + PersistentDataPath());

  if (!options.headless) {
    app->target_ = WindowTarget::Create(WindowFor(options), engine.log());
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
  // Every scene is laid out portrait; other window shapes get bars.
  if (app->target_) {
    const Vec2 shape = project->referenceResolution;
    app->target_->KeepShape({static_cast<int>(shape.x), static_cast<int>(shape.y)});
  }
  engine.SetRenderTarget(app->target_.get());
  SetTextLanguage(LanguageCode(SystemLanguage()));  // CJK glyph shapes follow the player's language
  if (!options.headless) {
    SilenceAudioLibraryMessages();
    engine.audio().Open();  // silent, with one warning, when there is no device
  }

  if (!options.replay.empty()) {
    auto script = ScriptedInputSource::LoadFile(options.replay, error);
    if (!script) return nullptr;
    app->script_ = std::make_unique<ScriptedInputSource>(std::move(*script));
  } else if (auto* window = dynamic_cast<WindowTarget*>(app->target_.get())) {
    app->sdlInput_ = std::make_unique<SdlInputSource>([window] {
      WindowMetrics m;
      SDL_GetWindowSize(window->window(), &m.pointWidth, &m.pointHeight);
      const PixelSize output = window->OutputSize();
      const PixelBox frame = window->FrameBox();
      m.pixelWidth = output.width;
      m.pixelHeight = output.height;
      m.originX = frame.x;
      m.originY = output.height - frame.y - frame.height;
      m.frameWidth = frame.width;
      m.frameHeight = frame.height;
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
    error = "the first scene " + QuoteInput(options.scene) + " could not be loaded";
    return nullptr;
  }
  return app;
}

bool GameApp::Step(float dt) {
  engine_->Frame(dt);
  for (DesktopAction action : PressedDesktopActions(engine_->input())) {
    switch (action) {
      case DesktopAction::Back:
        if (GoBack(*engine_) == BackStep::Quit) quit_ = true;
        break;
      case DesktopAction::ToggleFullscreen:
        if (auto* window = dynamic_cast<WindowTarget*>(target_.get())) window->ToggleFullscreen();
        break;
    }
  }
  if (quit_) RememberWindowSize();
  return !quit_;
}

void GameApp::RememberWindowSize() {
  // Only a player's own window counts: a run that asked for a size, or
  // that scripts stop after some frames, leaves the remembered one alone.
  auto* window = dynamic_cast<WindowTarget*>(target_.get());
  if (!window || options_.sizeGiven || options_.frames >= 0) return;
  WriteWindowSize(WindowSizeFilePath(), window->WindowedSize(), engine_->log());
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
    Present();
  }
  return 0;
}

void GameApp::Present() {
  if (target_) target_->Present();
}

}  // namespace ideora
