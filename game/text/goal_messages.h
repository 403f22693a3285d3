#pragma once
// The sentences that state a level's goal ("Make the ball into the cup"), one
// table of numbered rows per language; a level's author picks the row.
#include <optional>
#include <string_view>

#include "game/text/language.h"

namespace ideora {

inline constexpr int kGoalMessageRows = 11;

// Row `row` (0 to 10) in `language`; nullopt outside the rows.
std::optional<std::string_view> GoalMessageRow(Language language, int row);

namespace text {
// Row `row` in the language the system asks for at this call. Its own
// namespace keeps the name free for the label component that shows it.
std::optional<std::string_view> Message(int row);
}  // namespace text

}  // namespace ideora
