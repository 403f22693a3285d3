/*
 * Exposes NextLevel to scene bindings by name and looks up Settings::control at each call, not at
 * load.
 */
#include "game/screens/game_state_actions.h"

#include "game/state/settings.h"

namespace ideora {

void GameStateActions::Fields(FieldVisitor& v) { v.Method("NextLevel", [this] { NextLevel(); }); }

void GameStateActions::NextLevel() { Settings::control->NextLevel(); }

}  // namespace ideora
