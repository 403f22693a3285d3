#pragma once
// What the menu says when a level's scene cannot be opened (missing from the
// build, or refused when read), in the player's language.
#include <string>
#include <string_view>

#include "game/text/language.h"

namespace ideora {

// "Level 13 could not be opened", `number` as the button shows it.
std::string LevelNotOpenedText(Language language, std::string_view number);

}  // namespace ideora
