#pragma once
// The desktop's back key (Escape) walks the game's screens backwards: a
// level goes to the level grid as its menu button does, the grid to the
// start view, the start view out of the game.
#include "platform/scene/engine.h"

namespace ideora {

enum class BackStep {
  ToLevelGrid,
  ToStartView,
  Quit,
  Wait,  // a scene is loading: going back now would race it
};

// The step back from what is on screen now.
BackStep NextBackStep(Engine& engine);
// Takes that step and says which it was; quitting is the caller's (the app
// owns the window).
BackStep GoBack(Engine& engine);

}  // namespace ideora
