#pragma once
// The game's notices to the player, one table of numbered rows per language,
// apart from the wording table so that one keeps its row numbers.
#include <optional>
#include <string_view>

#include "game/text/language.h"

namespace ideora {

inline constexpr int kNoticeRows = 1;
// Row 0: a body the level's goal needs is out of play.
inline constexpr int kNoticeGoalOutOfReach = 0;

// Row `row` in `language`; nullopt outside the rows.
std::optional<std::string_view> NoticeRow(Language language, int row);

}  // namespace ideora
