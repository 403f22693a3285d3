/*
 * Answers a body's collisions with sounds, picking the source by the tag of the object it touched.
 * The sources are fetched from UI::control at each contact, so without that interface nothing
 * sounds.
 */
#include "game/audio/sound_effect.h"

#include "game/screens/level_ui.h"
#include "game/state/settings.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

// A null line means play without logging, as for the ground. An unassigned source is skipped, yet
// its line is still logged.
void PlayAndLog(const Ref<AudioSource>& source, Engine& engine, const char* line) {
  if (AudioSource* s = source.get()) s->Play();
  if (line) engine.log().Info(line);
}

}  // namespace

void SoundEffect::OnCollisionEnter2D(const Collision2D& collision) {
  UI* ui = UI::control.get();
  const GameObject* other = collision.gameObject;
  if (!ui || !other) return;
  const bool silent = Settings::control->IsSoundDisable;
  const std::string& tag = other->tag();
  if (tag == "JumpBed" && !silent) PlayAndLog(ui->TouchJumpBedSound, engine(), "Play Touch Jump Bed Sound");
  if (tag == "Gravity" && !silent) PlayAndLog(ui->TouchBoxSound, engine(), "Play Touch Box Sound");
  // Walls and the ground sound for the protagonist alone.
  if (gameObject().tag() != "Mouse") return;
  if (tag == "Wall" && !silent) PlayAndLog(ui->TouchWallSound, engine(), "Play Touch Wall Sound");
  if (tag == "Ground" && !silent) PlayAndLog(ui->TouchGroundSound, engine(), nullptr);
}

}  // namespace ideora
