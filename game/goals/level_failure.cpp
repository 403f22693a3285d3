#include "game/goals/level_failure.h"

#include "game/screens/level_ui.h"
#include "game/state/settings.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"

namespace ideora {

void FailLevel(Engine& engine, GameObject* failPanel) {
  Settings& settings = *Settings::control;
  // The sound and the unlock offer come before the panel that shows them.
  if (UI* ui = UI::control.get()) {
    if (!settings.IsSoundDisable)
      if (AudioSource* fail = ui->FailSound.get()) fail->Play();
    ui->checkADEnable();
  }
  if (failPanel) failPanel->SetActive(true);
  settings.isLevelCompleted = true;
  // Only the velocity: the body stops, then gravity and contacts move it on.
  if (GameObject* mouse = engine.scene().Find("Mouse"))
    if (auto* body = mouse->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
}

}  // namespace ideora
