/*
 * Checks each bound key against this frame's input and returns the actions in table order, so Back
 * precedes ToggleFullscreen when both keys go down together.
 */
#include "app/desktop_keys.h"

#include <utility>

namespace ideora {

std::vector<DesktopAction> PressedDesktopActions(const Input& input) {
  constexpr std::pair<Key, DesktopAction> kBindings[] = {
      {Key::Escape, DesktopAction::Back},
      {Key::F11, DesktopAction::ToggleFullscreen},
  };
  std::vector<DesktopAction> actions;
  for (const auto& [key, action] : kBindings)
    if (input.GetKeyDown(key)) actions.push_back(action);
  return actions;
}

}  // namespace ideora
