#pragma once
#include "platform/scene/component_registry.h"

namespace ideora {

// Adds every engine component (physics, rendering, interface, audio).
void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace ideora
