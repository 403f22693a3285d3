#pragma once
#include "platform/scene/component_registry.h"

namespace ideora {

// Adds every game component type, by the name scene files use.
void RegisterGameComponents(ComponentRegistry& registry);

// The engine's and the game's components together.
ComponentRegistry& GameRegistry();

}  // namespace ideora
