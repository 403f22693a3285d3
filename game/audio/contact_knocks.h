#pragma once
// The soft knocks of a drawing level: when a stroke lands or a ball hits
// something, a knock as loud as the hit was hard, one of a few variants in
// turn, never more voices at once than the object has sources. Silent while
// the player's sound switch is off (and under the authored switch).
//
// The object's own AudioSource components are the voices; their volume is
// the loudest knock, their clip is chosen per knock from `clips`.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/voice_limit.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class ContactKnocks final : public ComponentOf<ContactKnocks> {
 public:
  static constexpr const char* kTypeName = "ContactKnocks";

  // The instance created last; empty once its scene is gone.
  static Ref<ContactKnocks> control;

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  // A hit at `impactSpeed` (world units per second along the contact normal).
  void Knock(float impactSpeed);
  // 0 below `quietSpeed`, rising to 1 at `loudSpeed` and above.
  float Loudness(float impactSpeed) const;

  std::vector<std::string> clips;  // the variants, played in turn
  float quietSpeed = 0.8f;         // world units per second: softer hits make no sound
  float loudSpeed = 8.0f;          // world units per second: the loudest knock
  float softest = 0.15f;           // the share of the voice's volume a hit just past quietSpeed gets
  float holdSeconds = 0.18f;       // seconds of game time a knock holds its voice

 private:
  VoiceLimit voices_{0, 0};
  std::size_t nextClip_ = 0;
};

// On a body whose hits knock: strokes and balls. When both bodies of a hit
// carry it, the hit knocks once; the finger's pointer never knocks.
class ImpactSound final : public ComponentOf<ImpactSound> {
 public:
  static constexpr const char* kTypeName = "ImpactSound";

  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace ideora
