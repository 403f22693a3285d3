#pragma once
// The desktop's back key (Escape) walks the game's screens backwards: a
// level, of either kind, goes to the level grid as its menu button does, the
// grid to the start view, the start view out of the game. A scene outside
// the menu's flow (the demos) goes to the start view.
#include "platform/scene/engine.h"

namespace ideora {

enum class BackStep {
  ToLevelGrid,
  ToStartView,
  ToStartScene,  // a scene without the menu: the menu opens on its start view
  Quit,
  Wait,  // a scene is loading: going back now would race it
};

// The step back from what is on screen now.
BackStep NextBackStep(Engine& engine);
// Takes that step and says which it was; quitting is the caller's (the app
// owns the window).
BackStep GoBack(Engine& engine);

}  // namespace ideora
