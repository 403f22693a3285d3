#pragma once
// The menu's controller: the start view and the level-select view with its
// 40 level buttons painted from the progress, the solved count and the sound
// switch.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"

namespace ideora {

class Text;
class Toggle;
class AudioSource;

class StartControl final : public ComponentOf<StartControl> {
 public:
  static constexpr const char* kTypeName = "StartControl";
  static Ref<StartControl> control;

  void Fields(FieldVisitor& v) override;
  void Start() override;

  void ShowStartUI();
  void ShowSelectLevelUI();
  void PlayClickSound();
  void CheckSoundSetting();
  void changeSettingsOptionbyValue();
  void countComplete();
  void showLevels();

  Ref<GameObject> StartUI;
  Ref<GameObject> SelectLevelUI;
  Ref<GameObject> SoundUI;
  Ref<GameObject> loading;
  Ref<Text> TitleText;
  Ref<Text> startText;
  Ref<Text> Language;
  Ref<Text> SelectLevelTitle;
  Ref<Toggle> SoundSetting;
  ResourceRef no_Star, one_Star, two_Star, three_Star;
  Ref<Text> CountLevel;
  Ref<AudioSource> ClickSound;

 private:
  Routine showUI();
  void SetWording(Text* label, int row);
};

}  // namespace ideora
