#pragma once
// Puts the game together: the engine with every component type, the project
// settings, a window or an offscreen frame or nothing, input, the first scene.
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/engine/engine_root.h"

namespace ideora {

class RenderTarget;
class SdlInputSource;
class ScriptedInputSource;

class GameApp {
 public:
  // Null with `error` set when the game cannot start (no project file, no
  // window, a first scene that does not load).
  static std::unique_ptr<GameApp> Create(const CommandLine& options, std::string& error);
  ~GameApp();

  EngineRoot& engine() { return *engine_; }
  // One frame, then the desktop keys pressed in it; false once the player
  // closed the window or went back out of the start view.
  bool Step(float dt);
  // Shows the frame just drawn (a window's buffer swap); nothing without one.
  void Present();
  // Runs until closed or the frame count is reached; the process exit code.
  int Run();

 private:
  GameApp() = default;
  void RememberWindowSize();
  CommandLine options_;
  std::unique_ptr<EngineRoot> engine_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<SdlInputSource> sdlInput_;
  std::unique_ptr<ScriptedInputSource> script_;
  bool quit_ = false;
};

}  // namespace ideora
