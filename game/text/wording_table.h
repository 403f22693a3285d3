#pragma once
// The interface words of every screen, one table of numbered rows per
// language. Screens and labels ask by row number, never by key.
#include <optional>
#include <string_view>

#include "game/text/language.h"

namespace ideora {

inline constexpr int kWordingRows = 31;

// Row `row` (0 to 30) in `language`; nullopt outside the rows.
std::optional<std::string_view> WordingRow(Language language, int row);

namespace text {
// Row `row` in the language the system asks for at this call. Its own
// namespace keeps the name free for the label component that shows it.
std::optional<std::string_view> Wording(int row);
}  // namespace text

}  // namespace ideora
