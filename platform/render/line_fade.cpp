/*
 * Start notes the time and each line's own alphas; Update then scales those by Strength for the
 * current age, and destroys the object once that reaches zero.
 */
#include "platform/render/line_fade.h"

#include <algorithm>

#include "platform/render/line_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void LineFade::Fields(FieldVisitor& v) {
  v.Field("hold", hold);
  v.Field("fade", fade);
}

float LineFade::Strength(double age) const {
  if (age <= hold) return 1;
  if (fade <= 0) return 0;
  // With hold 0.15 and fade 0.5, age 0.4 gives 1 - 0.25 / 0.5 = 0.5.
  return static_cast<float>(std::clamp(1 - (age - hold) / fade, 0.0, 1.0));
}

void LineFade::Start() {
  startedAt_ = engine().time().time;
  for (LineRenderer* line : gameObject().GetComponents<LineRenderer>())
    alphas_.emplace_back(line->startColor.a, line->endColor.a);
}

void LineFade::Update() {
  const float strength = Strength(engine().time().time - startedAt_);
  if (strength <= 0) {
    engine().scene().Destroy(gameObject());
    return;
  }
  std::size_t i = 0;
  for (LineRenderer* line : gameObject().GetComponents<LineRenderer>()) {
    if (i == alphas_.size()) break;
    // Scaled from the stored alpha; scaling the current one would compound the fade every frame.
    line->startColor.a = alphas_[i].first * strength;
    line->endColor.a = alphas_[i].second * strength;
    ++i;
  }
}

}  // namespace ideora
