/*
 * Watches for the frame in which the grid turns from hidden to shown and prepares its pages then.
 * LateUpdate compares the view with open_, paints the line tiles on that change and lets ShowPage
 * pick a page the first time; after that the tab methods bound in Fields do the switching through
 * the same ShowPage.
 */
#include "game/screens/level_grid_pages.h"

#include "game/screens/line_level_tiles.h"
#include "game/state/settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace ideora {
namespace {

// The lit tab as drawn; the other one dimmed.
constexpr Color kLitTab{1, 1, 1, 1};
constexpr Color kDimTab{0.85f, 0.9f, 1, 0.5f};

void Light(Image* tab, bool lit) {
  if (tab) tab->SetColor(lit ? kLitTab : kDimTab);
}

}  // namespace

void LevelGridPages::Fields(FieldVisitor& v) {
  v.Field("SelectLevelUI", SelectLevelUI);
  v.Field("FirstPage", FirstPage);
  v.Field("LinePage", LinePage);
  v.Field("FirstTab", FirstTab);
  v.Field("LineTab", LineTab);
  v.Method("ShowFirstPage", [this] { ShowFirstPage(); });
  v.Method("ShowLinePage", [this] { ShowLinePage(); });
}

void LevelGridPages::LateUpdate() {
  const bool open = SelectLevelUI && SelectLevelUI->activeInHierarchy();
  if (open && !open_) {
    const Settings& settings = *Settings::control;
    if (LinePage) PaintLineLevelTiles(*LinePage, settings.leveldata);
    if (!pageChosen_) {
      pageChosen_ = true;
      // Level 43 played last opens the line page, level 40 the first page; later openings keep the
      // page that was left up.
      ShowPage(settings.SelectedLevel >= kFirstLineLevel && settings.SelectedLevel <= kLastLineLevel);
    }
  }
  // Stored on closed frames too, so the next opening is seen as a change and repaints the tiles.
  open_ = open;
}

bool LevelGridPages::linePageShown() const { return LinePage && LinePage->activeSelf(); }

void LevelGridPages::ShowPage(bool linePage) {
  if (FirstPage) FirstPage->SetActive(!linePage);
  if (LinePage) LinePage->SetActive(linePage);
  Light(FirstTab.get(), !linePage);
  Light(LineTab.get(), linePage);
}

}  // namespace ideora
