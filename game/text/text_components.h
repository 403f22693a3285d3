#pragma once
// Labels that show a row of the game's text tables in the player's language,
// set once when the component starts (a label on a hidden panel: when the
// panel is first shown). A row outside the table leaves the label as authored.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace ideora {

class TableLabel : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void Start() override;

  std::int32_t MsgIndex = 0;

 protected:
  virtual std::optional<std::string> Lookup(int row) const = 0;
};

// A row of the wording table.
class Wording final : public TableLabel {
 public:
  static constexpr const char* kTypeName = "Wording";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::optional<std::string> Lookup(int row) const override;
};

// The same, on the title of the level-completed panel.
class LevelCompletedTitle final : public TableLabel {
 public:
  static constexpr const char* kTypeName = "LevelCompletedTitle";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::optional<std::string> Lookup(int row) const override;
};

// A row of the notices, in the language the system asks for when it starts.
class Notice final : public TableLabel {
 public:
  static constexpr const char* kTypeName = "Notice";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::optional<std::string> Lookup(int row) const override;
};

// A row of the level-goal sentences.
class Message final : public TableLabel {
 public:
  static constexpr const char* kTypeName = "Message";
  const char* TypeName() const override { return kTypeName; }

 protected:
  std::optional<std::string> Lookup(int row) const override;
};

}  // namespace ideora
