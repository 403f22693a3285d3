#pragma once
// The words of the line levels (41 to 45) and of the way to them: the grid's
// page of line levels, each level's goal and cue, its failed panel. They have
// a table of their own so the interface table keeps its row numbers.
#include <optional>
#include <string>
#include <string_view>

#include "game/text/language.h"
#include "game/text/text_components.h"

namespace ideora {

enum class LineWords {
  PageTitle,     // "Line levels": the grid's second page and the way there from level 40
  Goal,          // what a line level asks, shown as it opens
  TapCue,        // once a line stands: tap the protagonist
  LevelFailed,   // the failed panel's heading
};
inline constexpr int kLineWordRows = 4;

// Row `row` in `language`; nullopt outside the rows.
std::optional<std::string_view> LineWordRow(Language language, int row);

// A row of the line levels' words, in the language the system asks for.
class LineLevelWording final : public TableLabel {
 public:
  static constexpr const char* kTypeName = "LineLevelWording";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::optional<std::string> Lookup(int row) const override;
};

}  // namespace ideora
