#pragma once
// Contact sounds of a level body. Any body carrying it sounds on jump beds
// and loose ("Gravity") bodies; the protagonist, tagged "Mouse", also sounds
// on walls and the ground. The sources belong to the level's interface, and
// the authored switch IsSoundDisable silences them all.
#include "platform/scene/component.h"

namespace ideora {

class SoundEffect final : public ComponentOf<SoundEffect> {
 public:
  static constexpr const char* kTypeName = "SoundEffect";

  void OnCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace ideora
