#include "game/line/line_level_result.h"

#include "game/state/settings.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

// The progress entry of the running level; null outside the stored range.
std::int32_t* OwnEntry(Settings& settings) {
  const std::int32_t level = settings.SelectedLevel;
  if (level < 1 || static_cast<std::size_t>(level) > settings.leveldata.size()) return nullptr;
  return &settings.leveldata[static_cast<std::size_t>(level - 1)];
}

}  // namespace

void LineLevelResult::Fields(FieldVisitor& v) {
  v.Field("Msg_Completed", Msg_Completed);
  v.Field("Msg_Fail", Msg_Fail);
  v.Field("CompletedSound", CompletedSound);
}

void LineLevelResult::Start() {
  Settings& settings = *Settings::control;
  std::int32_t* entry = OwnEntry(settings);
  if (!entry || *entry != -2) return;
  *entry = -1;
  settings.Save();
}

void LineLevelResult::Update() {
  Settings& settings = *Settings::control;
  if (shown_ || !settings.isLevelCompleted) return;
  shown_ = true;  // over either way: a later frame must not turn a failure into a success
  if (Msg_Fail && Msg_Fail->activeSelf()) return;
  if (!settings.IsSoundDisable)
    if (AudioSource* sound = CompletedSound.get()) sound->Play();
  if (Msg_Completed) Msg_Completed->SetActive(true);
  std::int32_t* entry = OwnEntry(settings);
  if (!entry || *entry >= 0) return;
  *entry = 0;
  settings.Save();
}

}  // namespace ideora
