/*
 * Opens and closes a panel by switching its own object on and off, with both actions registered by
 * name in Fields.
 */
#include "game/screens/settings_popup.h"

#include "platform/scene/game_object.h"

namespace ideora {

void SettingsPopup::Fields(FieldVisitor& v) {
  v.Method("Open", [this] { Open(); });
  v.Method("Close", [this] { Close(); });
}

void SettingsPopup::Open() { gameObject().SetActive(true); }
void SettingsPopup::Close() { gameObject().SetActive(false); }

}  // namespace ideora
