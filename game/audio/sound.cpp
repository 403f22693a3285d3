/*
 * Starts the level's authored audio sources through one helper that consults the player's switch
 * first. Awake publishes the instance as `control`, the way in for PlayCompleted, and Start plays
 * the entry sound unless the level was reloaded.
 */
#include "game/audio/sound.h"

#include "game/state/settings.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

// Reads Settings::control unchecked, so a Settings must exist before a sound is requested. A
// source left unassigned is skipped.
void PlayIfSoundOn(const Ref<AudioSource>& source) {
  if (!Settings::control->IsSoundEnable) return;
  if (AudioSource* s = source.get()) s->Play();
}

}  // namespace

Ref<Sound> Sound::control;

void Sound::PlayCompleted() {
  if (Sound* live = control.get()) live->PlayCompletedSound();
}

void Sound::Fields(FieldVisitor& v) {
  v.Field("CompletedSound", CompletedSound);
  v.Field("EnterLevelSound", EnterLevelSound);
  v.Field("ClickSound", ClickSound);
  v.Method("PlayCompletedSound", [this] { PlayCompletedSound(); });
  v.Method("PlayEnterLevelSound", [this] { PlayEnterLevelSound(); });
  v.Method("PlayClickSound", [this] { PlayClickSound(); });
}

void Sound::Awake() { control = this; }

void Sound::Start() {
  if (!Settings::control->IsReload) PlayEnterLevelSound();
}

void Sound::PlayCompletedSound() { PlayIfSoundOn(CompletedSound); }
void Sound::PlayEnterLevelSound() { PlayIfSoundOn(EnterLevelSound); }
void Sound::PlayClickSound() { PlayIfSoundOn(ClickSound); }

}  // namespace ideora
