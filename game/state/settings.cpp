/*
 * Holds the game state that outlives scene loads: the first instance to wake claims `control`,
 * takes its level number from the scene's name and loads the progress, while a later copy destroys
 * its own object. Awake has to come before Start, which reads the duplicate mark Awake sets. Load
 * and Save pass `leveldata` through one progress store, made on first use.
 */
#include "game/state/settings.h"

#include <charconv>

#include "game/text/goal_messages.h"
#include "game/text/wording_table.h"
#include "platform/core/quote_input.h"
#include "platform/files/atomic_file.h"
#include "platform/files/paths.h"
#include "platform/scene/engine.h"

namespace ideora {

Ref<Settings> Settings::control;

// Built once, on the first call. Level n reads entry n-1: level 38 is entry 37, the only target of
// 3.
const std::vector<std::int32_t>& StrokeTargets() {
  static const std::vector<std::int32_t> kTargets = {
      1, 1, 1, 1, 2, 1, 1, 2, 2, 1,  // 1-10
      2, 1, 1, 1, 1, 1, 2, 1, 1, 2,  // 11-20
      1, 2, 1, 1, 2, 2, 2, 2, 1, 1,  // 21-30
      2, 1, 2, 1, 2, 1, 1, 3, 1, 1,  // 31-40
  };
  return kTargets;
}

void Settings::Fields(FieldVisitor& v) {
  v.Field("bestdata", bestdata);
  v.Field("leveldata", leveldata);
  v.Field("isCountDown", isCountDown);
  v.Field("TargetCounts", TargetCounts);
  v.Field("IsSoundEnable", IsSoundEnable);
  v.Field("IsReload", IsReload);
  v.Field("IsSoundDisable", IsSoundDisable);
  v.Field("isFromGame", isFromGame);
  v.Field("IsDrawMode", IsDrawMode);
  v.Field("isLevelCompleted", isLevelCompleted);
  v.Field("SelectedLevel", SelectedLevel);
  v.Method("Load", [this] { Load(); });
  v.Method("Save", [this] { Save(); });
  v.Method("NextLevel", [this] { NextLevel(); });
}

void Settings::Awake() {
  if (!control) {
    gameObject().scene().DontDestroyOnLoad(gameObject());
    control = this;
  } else if (control.get() != this) {
    // Returning here, before Load, keeps a copy from creating a second progress store in Awake.
    duplicate_ = true;
    gameObject().scene().Destroy(gameObject());
    return;
  }
  isCountDown = false;
  TargetCounts = 0;
  IsSoundEnable = true;
  const std::string& scene = engine().scenes().activeSceneName();
  if (scene != "Start") {
    // "Level12" → 12; a scene of another form (a sandbox) keeps the authored value.
    const char* first = scene.data() + std::min<size_t>(5, scene.size());
    // A name shorter than five characters leaves an empty range, which fails to parse. With
    // "Level12b" the digits parse but `end` stops at the "b", so the 12 is dropped.
    std::int32_t level = 0;
    const auto [end, error] = std::from_chars(first, scene.data() + scene.size(), level);
    if (error == std::errc() && end == scene.data() + scene.size()) SelectedLevel = level;
    else engine().log().Info("Scene " + QuoteInput(scene) + " carries no level number");
  }
  Load();
}

void Settings::Start() {
  if (duplicate_) return;
  // Replaces whatever `bestdata` the scene's fields had set.
  bestdata = StrokeTargets();
}

std::optional<std::string> Settings::getWording(int index) const {
  const auto text = text::Wording(index);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::string> Settings::getMessage(int index) const {
  const auto text = text::Message(index);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string Settings::ProgressPath() const { return PersistentDataPath() + kProgressFile; }

ProgressStore& Settings::Store() {
  if (!store_) store_ = std::make_unique<ProgressStore>(ProgressPath(), RealFileOps(), engine().log());
  return *store_;
}

void Settings::Load() { leveldata = Store().Load(); }

void Settings::Save() { Store().Save(leveldata); }

// The number has to advance here, since the copy in the next scene leaves Awake before reading the
// scene's name. From 12 this stores 13 and loads "Level13".
void Settings::NextLevel() {
  SelectedLevel += 1;
  engine().scenes().LoadScene("Level" + std::to_string(SelectedLevel));
}

}  // namespace ideora
