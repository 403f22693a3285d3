#include "game/audio/contact_knocks.h"

#include <algorithm>
#include <functional>

#include "game/state/settings.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

Ref<ContactKnocks> ContactKnocks::control;

void ContactKnocks::Fields(FieldVisitor& v) {
  v.Field("clips", clips);
  v.Field("quietSpeed", quietSpeed);
  v.Field("loudSpeed", loudSpeed);
  v.Field("softest", softest);
  v.Field("holdSeconds", holdSeconds);
}

void ContactKnocks::Awake() {
  control = this;
  voices_ = VoiceLimit(static_cast<int>(gameObject().GetComponents<AudioSource>().size()), holdSeconds);
  // Read now, so the first knock does not read a file mid-game.
  for (const std::string& clip : clips) engine().audio().Clip(clip);
}

float ContactKnocks::Loudness(float impactSpeed) const {
  if (!(impactSpeed >= quietSpeed)) return 0;
  const float span = std::max(loudSpeed - quietSpeed, 1e-3f);
  const float t = std::min((impactSpeed - quietSpeed) / span, 1.0f);
  return softest + (1 - softest) * t;
}

void ContactKnocks::Knock(float impactSpeed) {
  const Settings& settings = *Settings::control;
  if (!settings.IsSoundEnable || settings.IsSoundDisable || clips.empty()) return;
  const float loudness = Loudness(impactSpeed);
  if (loudness <= 0) return;
  const int voice = voices_.Take(engine().time().now());
  if (voice < 0) return;
  AudioSource* source = gameObject().GetComponents<AudioSource>()[static_cast<std::size_t>(voice)];
  source->clip.name = clips[nextClip_++ % clips.size()];
  source->Play(loudness);
}

void ImpactSound::OnCollisionEnter2D(const Collision2D& collision) {
  ContactKnocks* knocks = ContactKnocks::control.get();
  if (!knocks || !collision.gameObject) return;
  // The pointer is the finger, not a body the player sees: brushing a ball
  // with it is no hit.
  if (collision.gameObject->name() == "MousePointer") return;
  // Both sides hear the hit; one of them, always the same, speaks for it.
  if (collision.gameObject->GetComponent<ImpactSound>() && std::less<>{}(collision.gameObject, &gameObject())) return;
  knocks->Knock(collision.impactSpeed);
}

}  // namespace ideora
