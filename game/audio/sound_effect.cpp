#include "game/audio/sound_effect.h"

#include "game/state/settings.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"

namespace ideora {

void SoundEffect::OnCollisionEnter2D(const Collision2D& collision) {
  (void)collision;
}

}  // namespace ideora
