#pragma once
// How a line level shows its end and keeps the player's progress. When the
// level opens, a never-opened entry becomes "opened" (-1), which is what lets
// the previous level offer its unlock. When the level is over and the fail
// panel is not up, the goal was met: the completed panel opens with its
// sound, and an entry below 0 becomes "solved" (0). Both changes are saved.
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class LineLevelResult final : public ComponentOf<LineLevelResult> {
 public:
  static constexpr const char* kTypeName = "LineLevelResult";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  Ref<GameObject> Msg_Completed;  // hidden until the goal is met
  Ref<GameObject> Msg_Fail;       // the fail panel the level's failures show
  Ref<AudioSource> CompletedSound;

 private:
  bool shown_ = false;
};

}  // namespace ideora
