#include "game/screens/line_level_tiles.h"

#include <string>
#include <string_view>

#include "platform/scene/game_object.h"

namespace ideora {
namespace {

GameObject* Child(GameObject& parent, std::string_view name) {
  for (Transform* c : parent.transform().children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void PaintLineLevelTile(GameObject& button, std::int32_t entry) {
  if (entry < -2 || entry > 3) return;
  Show(Child(button, "mask"), entry == -2);
  Show(Child(button, "check"), entry >= 0);
  Show(Child(button, "stars"), false);
  Show(Child(button, "number"), true);
}

void PaintLineLevelTiles(GameObject& page, const std::vector<std::int32_t>& progress) {
  for (int n = kFirstLineLevel; n <= kLastLineLevel && static_cast<size_t>(n) <= progress.size(); ++n)
    if (GameObject* button = Child(page, "Level (" + std::to_string(n) + ")"))
      PaintLineLevelTile(*button, progress[static_cast<size_t>(n - 1)]);
}

}  // namespace ideora
