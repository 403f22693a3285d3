#pragma once
// Buttons of a level that call the game state. A level's own copy of the
// game state removes itself when the one from the menu is alive, and a
// binding can only name objects of the level's file, so a button bound to
// the copy would do nothing; this forwards to the live `Settings.control`.
#include "platform/scene/component.h"

namespace ideora {

class GameStateActions final : public ComponentOf<GameStateActions> {
 public:
  static constexpr const char* kTypeName = "GameStateActions";

  void Fields(FieldVisitor& v) override;
  // Settings.NextLevel on the live game state.
  void NextLevel();
};

}  // namespace ideora
