/*
 * Fills a label once from a text table: the shared Start finds the Text on its own object, asks
 * the subclass's Lookup for row `MsgIndex` and sets the result. Most subclasses go through
 * `Settings::control`, so a Settings has to be awake before they start; Notice reads its table
 * directly and does not need one.
 */
#include "game/text/text_components.h"

#include "game/state/settings.h"
#include "game/text/notice_table.h"
#include "platform/core/quote_input.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"

namespace ideora {

void TableLabel::Fields(FieldVisitor& v) { v.Field("MsgIndex", MsgIndex); }

void TableLabel::Start() {
  Text* label = gameObject().GetComponent<Text>();
  if (!label) return;
  const std::optional<std::string> text = Lookup(MsgIndex);
  // A wrong row is logged with the component's type and its object's name, so the faulty label can
  // be found in the scene.
  if (!text) {
    engine().log().Error(std::string(TypeName()) + " on " + QuoteInput(gameObject().name()) + ": no row " +
                         std::to_string(MsgIndex));
    return;
  }
  label->SetText(*text);
}

std::optional<std::string> Wording::Lookup(int row) const { return Settings::control->getWording(row); }
std::optional<std::string> LevelCompletedTitle::Lookup(int row) const { return Settings::control->getWording(row); }
std::optional<std::string> Notice::Lookup(int row) const {
  const std::optional<std::string_view> text = NoticeRow(SystemLanguage(), row);
  if (!text) return std::nullopt;
  return std::string(*text);
}
std::optional<std::string> Message::Lookup(int row) const { return Settings::control->getMessage(row); }

}  // namespace ideora
