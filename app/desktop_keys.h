#pragma once
// The keys a desktop player reaches for, and what they do in the game.
#include <vector>

#include "platform/input/input.h"

namespace ideora {

enum class DesktopAction {
  Back,              // Escape: one screen back, out of the game from the start view
  ToggleFullscreen,  // F11
};

// The actions of the keys pressed this frame (not held from before).
std::vector<DesktopAction> PressedDesktopActions(const Input& input);

}  // namespace ideora
