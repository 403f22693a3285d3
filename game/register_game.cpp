#include "game/register_game.h"

#include "game/state/settings.h"

namespace ideora {

void RegisterGameComponents(ComponentRegistry& registry) { registry.Add<Settings>(); }

ComponentRegistry& GameRegistry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    RegisterGameComponents(r);
    return r;
  }();
  return registry;
}

}  // namespace ideora
