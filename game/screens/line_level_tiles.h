#pragma once
// The tiles of the line levels (41 to 45) on the grid's second page. They are
// level buttons like the first 40, painted from their progress entries: a
// line level earns no stars, so a solved one (or one passed by a video) shows
// its check mark and keeps its number.
#include <cstdint>
#include <vector>

namespace ideora {

class GameObject;

inline constexpr int kFirstLineLevel = 41;
inline constexpr int kLastLineLevel = 45;

// Paints the button of one line level from its progress entry: -2 masked, -1
// open, 0 to 3 checked; any other value leaves the button as it is.
void PaintLineLevelTile(GameObject& button, std::int32_t entry);

// Paints every line level's button found among `page`'s children, by the
// buttons' names "Level (n)"; entries past the end of `progress` stay unpainted.
void PaintLineLevelTiles(GameObject& page, const std::vector<std::int32_t>& progress);

}  // namespace ideora
