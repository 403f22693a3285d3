/*
 * Switches the menu between its start view and its level-select view and paints the latter from
 * the progress held in Settings. Start picks the first view, fills in the wording and sets the
 * sound switch. Opening level select runs a routine that puts up the loading object, waits a
 * frame, then counts and paints the levels. Settings::control must be set before Start, since it
 * is used without a null check.
 */
#include "game/screens/start_control.h"

#include "game/ads/ad_control.h"
#include "game/state/settings.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ideora {

Ref<StartControl> StartControl::control;

namespace {

void Show(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void StartControl::Fields(FieldVisitor& v) {
  v.Field("StartUI", StartUI);
  v.Field("SelectLevelUI", SelectLevelUI);
  v.Field("SoundUI", SoundUI);
  v.Field("loading", loading);
  v.Field("TitleText", TitleText);
  v.Field("startText", startText);
  v.Field("Language", Language);
  v.Field("SelectLevelTitle", SelectLevelTitle);
  v.Field("SoundSetting", SoundSetting);
  v.Field("no_Star", no_Star);
  v.Field("one_Star", one_Star);
  v.Field("two_Star", two_Star);
  v.Field("three_Star", three_Star);
  v.Field("CountLevel", CountLevel);
  v.Field("ClickSound", ClickSound);
  v.Method("ShowStartUI", [this] { ShowStartUI(); });
  v.Method("ShowSelectLevelUI", [this] { ShowSelectLevelUI(); });
  v.Method("PlayClickSound", [this] { PlayClickSound(); });
  v.Method("CheckSoundSetting", [this] { CheckSoundSetting(); });
}

void StartControl::Start() {
  control = this;
  changeSettingsOptionbyValue();
  Settings& settings = *Settings::control;
  if (settings.isFromGame) {
    // Cleared once used, so a later Start opens the start view unless the flag is set again.
    settings.isFromGame = false;
    ShowSelectLevelUI();
  } else {
    ShowStartUI();
  }
  SetWording(TitleText.get(), 29);
  SetWording(startText.get(), 19);
  SetWording(Language.get(), 12);
  SetWording(SelectLevelTitle.get(), 6);
}

// With no wording for the row, the label keeps the text it already has.
void StartControl::SetWording(Text* label, int row) {
  if (!label) return;
  if (auto text = Settings::control->getWording(row)) label->SetText(*text);
}

void StartControl::ShowStartUI() {
  Show(StartUI.get(), true);
  Show(SelectLevelUI.get(), false);
  Show(SoundUI.get(), false);
  AdControl::SetBannerShown(false);
}

void StartControl::ShowSelectLevelUI() {
  engine().StartRoutine(*this, showUI());
  AdControl::SetBannerShown(true);
}

Routine StartControl::showUI() {
  Show(loading.get(), true);
  // Lets a frame pass with the loading object up before the views are switched and painted.
  co_await NextFrame();
  Show(StartUI.get(), false);
  Show(SelectLevelUI.get(), true);
  Show(SoundUI.get(), true);
  countComplete();
  showLevels();
  Show(loading.get(), false);
}

void StartControl::countComplete() {
  const std::vector<std::int32_t>& progress = Settings::control->leveldata;
  int solved = 0;
  // Two bounds: entries past kLevelCount are not counted, and a shorter array is not read past its
  // end. Entries 3, 0, -1, 2 give 2 solved.
  for (size_t i = 0; i < progress.size() && i < static_cast<size_t>(Settings::kLevelCount); ++i)
    if (progress[i] >= 1 && progress[i] <= 3) ++solved;  // stars earned; 0 is passed without any
  if (CountLevel) CountLevel->SetText(std::to_string(solved) + "/40");
}

void StartControl::showLevels() {
  const std::vector<std::int32_t>& progress = Settings::control->leveldata;
  const ResourceRef* stars[] = {&no_Star, &one_Star, &two_Star, &three_Star};
  for (int n = 1; n <= Settings::kLevelCount && static_cast<size_t>(n) <= progress.size(); ++n) {
    GameObject* button = engine().scene().Find("Level (" + std::to_string(n) + ")");
    if (!button) continue;
    // Buttons count from 1 and entries from 0, so "Level (1)" shows progress[0].
    const std::int32_t entry = progress[n - 1];
    GameObject* starsObject = button->FindChild("stars");
    // Neither value has stars or a check; only -2 keeps the mask on, so -1 shows an unmasked
    // button without a result.
    if (entry == -2 || entry == -1) {
      Show(starsObject, false);
      Show(button->FindChild("mask"), entry == -2);
      Show(button->FindChild("check"), false);
    } else if (entry >= 0 && entry <= 3) {
      Show(starsObject, true);
      // The range test above keeps entry a valid index into the four pictures: 0 takes no_Star, 3
      // takes three_Star.
      if (starsObject)
        if (auto* image = starsObject->GetComponent<Image>()) image->SetSprite(stars[entry]->name);
      Show(button->FindChild("mask"), false);
      Show(button->FindChild("check"), true);
      Show(button->FindChild("number"), false);
    }
  }
}

void StartControl::changeSettingsOptionbyValue() {
  if (SoundSetting) SoundSetting->SetIsOn(Settings::control->IsSoundEnable);
}

// The reverse of changeSettingsOptionbyValue: here the switch's state is copied into the setting,
// which PlayClickSound reads on every call.
void StartControl::CheckSoundSetting() {
  if (!SoundSetting) return;
  Settings::control->IsSoundEnable = SoundSetting->isOn();
  engine().log().Info(std::string("Sound On:") + (Settings::control->IsSoundEnable ? "True" : "False"));
}

void StartControl::PlayClickSound() {
  if (Settings::control->IsSoundEnable && ClickSound) ClickSound->Play();
}

}  // namespace ideora
