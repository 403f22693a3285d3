#pragma once
// A prepared sound on a scene object: a clip with its volume and settings,
// started by game code. Each source has one mixer channel of its own, so
// playing it again restarts it instead of layering a second copy.
#include "platform/scene/component.h"

namespace ideora {

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Plays the clip from its start, restarting it when it is still playing.
  // Counted even when the engine is silent or the clip is missing.
  void Play() { Play(1.0f); }
  // The same at `volumeScale` (0..1) of `volume`, for this play only: one
  // source can sound a soft and a hard knock.
  void Play(float volumeScale);
  void Stop();
  // Only a real device plays: always false while the engine is silent.
  bool isPlaying() const;
  // How many times Play was called on this source.
  int playCount() const { return playCount_; }
  // The volume the last Play asked for (0..1), silent engine or not.
  float lastVolume() const { return lastVolume_; }

  ResourceRef clip;          // the clip's name (sounds/<name>.wav); empty plays nothing
  float volume = 1.0f;       // 0..1, read at each Play
  bool playOnAwake = false;  // play whenever the object becomes active
  bool loop = false;         // repeat until stopped

 private:
  int channel_ = -1;  // taken on the first Play that reaches a device
  int playCount_ = 0;
  float lastVolume_ = 0;
};

}  // namespace ideora
