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

// "?scene=NAME" in the address opens that scene first, as --scene does on
// the desktop (RopeDemo and Sandbox have no button); empty when not asked.
EM_JS(char*, SceneAskedByAddress, (), {
  var asked = new URLSearchParams(location.search).get("scene") || "";
  return stringToNewUTF8(asked);
});

std::string TakeSceneAsked() {
  char* asked = SceneAskedByAddress();
  std::string scene = asked;
  std::free(asked);
  return scene;
}

}  // namespace

int main() {
  // SDL's browser video driver; naming it also tells the app a display is there.
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  static WebGame game;
  std::string error;
  ideora::CommandLine options;
  const std::string asked = TakeSceneAsked();
  if (!asked.empty()) {
    options.scene = asked;
    game.app = ideora::GameApp::Create(options, error);
    // A mistyped address still opens the game, at its start.
    if (!game.app) std::fprintf(stderr, "ideora: %s; starting at the start screen\n", error.c_str());
    options.scene = ideora::CommandLine{}.scene;
  }
  if (!game.app) game.app = ideora::GameApp::Create(options, error);
  if (!game.app) {
    std::fprintf(stderr, "ideora: %s\n", error.c_str());
    return 1;
  }
  game.lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(Frame, &game, 0, 1);
  return 0;
}
