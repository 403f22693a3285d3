/*
 * Paints line level buttons by switching their named children on and off; PaintLineLevelTiles
 * finds the buttons and hands each one found to PaintLineLevelTile with its progress entry.
 */
#include "game/screens/line_level_tiles.h"

#include <string>
#include <string_view>

#include "platform/scene/game_object.h"

namespace ideora {
namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void PaintLineLevelTile(GameObject& button, std::int32_t entry) {
  if (entry < -2 || entry > 3) return;
  // An entry of -1 shows neither mask nor check, just the number.
  Show(button.FindChild("mask"), entry == -2);
  Show(button.FindChild("check"), entry >= 0);
  Show(button.FindChild("stars"), false);
  Show(button.FindChild("number"), true);
}

void PaintLineLevelTiles(GameObject& page, const std::vector<std::int32_t>& progress) {
  // Level n reads entry n - 1: with 43 entries, levels 41 to 43 are painted and the loop stops.
  for (int n = kFirstLineLevel; n <= kLastLineLevel && static_cast<size_t>(n) <= progress.size(); ++n)
    if (GameObject* button = page.FindChild("Level (" + std::to_string(n) + ")"))
      PaintLineLevelTile(*button, progress[static_cast<size_t>(n - 1)]);
}

}  // namespace ideora
