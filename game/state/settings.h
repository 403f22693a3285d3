#pragma once
// The one game-state object of a running game. The first instance survives
// every scene load and is reached through `control`; a copy that arrives with
// a later scene removes its own object and changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/progress_store.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Settings final : public ComponentOf<Settings> {
 public:
  static constexpr const char* kTypeName = "Settings";
  static constexpr int kLevelCount = 40;
  static constexpr int kFreshEntries = 120;
  static constexpr const char* kProgressFile = "/IdeoraData.data";

  // The surviving instance; empty until the first one wakes.
  static Ref<Settings> control;

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

  // Reads `leveldata` from the progress file, or writes a fresh one.
  void Load();
  // Rewrites the progress file with `leveldata`.
  void Save();
  // Adds 1 to SelectedLevel and loads that level at once (no wrap, no save).
  void NextLevel();

  // Interface texts and level-goal sentences by row, in the language the
  // system asks for at this call; nullopt outside the table, so a caller
  // keeps its label as authored.
  std::optional<std::string> getWording(int index) const;
  std::optional<std::string> getMessage(int index) const;

  std::string ProgressPath() const;

  std::vector<std::int32_t> bestdata;   // stroke target per level, entry n-1 for level n
  std::vector<std::int32_t> leveldata;  // progress entry per level: -2 unopened … 3 stars
  bool isCountDown = false;
  std::int32_t TargetCounts = 0;
  bool IsSoundEnable = true;
  bool IsReload = false;
  bool IsSoundDisable = false;
  bool isFromGame = false;
  bool IsDrawMode = false;
  bool isLevelCompleted = false;
  std::int32_t SelectedLevel = 0;

 private:
  ProgressStore& Store();

  bool duplicate_ = false;
  // Holds the data folder's lock while this game runs.
  std::unique_ptr<ProgressStore> store_;
};

// The stroke targets of levels 1 to 40.
const std::vector<std::int32_t>& StrokeTargets();

}  // namespace ideora
