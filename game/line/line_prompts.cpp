/*
 * Works out every prompt anew each frame from the shared settings and the controller, and keeps no
 * state of its own. The goal text and the cue are never up together, since one needs a finished
 * line and the other needs none.
 */
#include "game/line/line_prompts.h"

#include <cmath>

#include "game/line/draw_line.h"
#include "game/state/settings.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

void Show(GameObject* o, bool shown) {
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void LinePrompts::Fields(FieldVisitor& v) {
  v.Field("Controller", Controller);
  v.Field("Goal", Goal);
  v.Field("Cue", Cue);
  v.Field("Ring", Ring);
  v.Field("Mouse", Mouse);
}

// After the controller's frame, so a tap or a lift shows in the same frame.
void LinePrompts::LateUpdate() {
  const Settings& settings = *Settings::control;
  const bool drawing = settings.IsDrawMode && !settings.isLevelCompleted;
  const DrawLine* controller = Controller.get();
  const bool hasLine = controller && controller->hasFinishedLine();
  // hasLine is false without a controller, so the dereference after it is reached only with one.
  const bool cue = drawing && hasLine && !controller->isMousePressed();
  Show(Goal.get(), drawing && !hasLine);
  Show(Cue.get(), cue);
  Show(Ring.get(), cue && Mouse);
  if (!cue || !Ring || !Mouse) return;
  constexpr float kTwoPi = 6.2831853f;
  const float beat = static_cast<float>(std::fmod(engine().time().time, kPulsePeriod)) / kPulsePeriod;
  // The scale runs from 1 at beat 0 through 1.075 at beat 0.25 to 1.15 at beat 0.5, and back.
  const float scale = 1 + kPulseGrowth * 0.5f * (1 - std::cos(kTwoPi * beat));
  Transform& ring = Ring->transform();
  ring.SetPosition(Mouse->transform().position());
  ring.SetLocalScale({scale, scale, 1});
}

}  // namespace ideora
