#pragma once
// The level's interface sounds: level solved, level entered, button click.
// The sources are authored; this component only starts them, and only while
// the player's sound switch is on. Unlike the game state it does not survive
// scene loads: each new instance takes over `control`.
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Sound final : public ComponentOf<Sound> {
 public:
  static constexpr const char* kTypeName = "Sound";

  // The instance created last; empty once its scene is gone.
  static Ref<Sound> control;
  // PlayCompletedSound on `control`; nothing when no Sound lives in the running scene.
  static void PlayCompleted();

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  // A level entered by the reload action starts silently.
  void Start() override;

  void PlayCompletedSound();
  void PlayEnterLevelSound();
  void PlayClickSound();  // bound to buttons by the scene author

  Ref<AudioSource> CompletedSound;
  Ref<AudioSource> EnterLevelSound;
  Ref<AudioSource> ClickSound;
};

}  // namespace ideora
