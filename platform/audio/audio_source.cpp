#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void AudioSource::Fields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("playOnAwake", playOnAwake);
  v.Field("loop", loop);
  v.Method("Play", [this] { Play(); });
  v.Method("Stop", [this] { Stop(); });
}

// Loading here, not at the first Play, keeps file reads out of the frame that
// plays the sound and reports a misspelt clip when the scene loads.
void AudioSource::Awake() { engine().audio().Clip(clip.name); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  engine().audio().ReleaseChannel(channel_);
  channel_ = -1;
}

void AudioSource::Play(float volumeScale) {
  ++playCount_;
  lastVolume_ = std::clamp(volume * volumeScale, 0.0f, 1.0f);
  Audio& audio = engine().audio();
  const AudioClip* sound = audio.Clip(clip.name);
  if (!sound) return;
  if (channel_ < 0) channel_ = audio.AcquireChannel();
  audio.Play(channel_, *sound, lastVolume_, loop);
}

void AudioSource::Stop() { engine().audio().Stop(channel_); }

bool AudioSource::isPlaying() const { return engine().audio().IsPlaying(channel_); }

}  // namespace ideora
