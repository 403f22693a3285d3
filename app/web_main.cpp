// The browser's entry: the same game the desktop main starts, driven one
// engine frame per animation frame. main returns at once and the browser's
// loop calls Frame; nothing here may block.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"

namespace {

struct WebGame {
  std::unique_ptr<ideora::GameApp> app;
  double lastMs = 0;
};

void Frame(void* arg) {
  auto& game = *static_cast<WebGame*>(arg);
  const double now = emscripten_get_now();
  // A tab in the background gets no frames: coming back must not fling
  // bodies across the level.
  const float dt = std::min(static_cast<float>((now - game.lastMs) / 1000.0), 0.1f);
  game.lastMs = now;
  if (!game.app->Step(dt)) {
    emscripten_cancel_main_loop();
    return;
  }
  game.app->Present();
}

}  // namespace

int main() {
  // SDL's browser video driver; naming it also tells the app a display is there.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  static WebGame game;
  std::string error;
  game.app = ideora::GameApp::Create(ideora::CommandLine{}, error);
  if (!game.app) {
    std::fprintf(stderr, "ideora: %s\n", error.c_str());
    return 1;
  }
  game.lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(Frame, &game, 0, 1);
  return 0;
}
