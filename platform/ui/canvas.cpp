/*
 * Computes one scale factor for a canvas from the engine's screen size, a reference resolution and
 * the width/height match setting, leaving the arithmetic to a free function that needs no engine.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace ideora {

void Canvas::Fields(FieldVisitor& v) {
  v.Field("matchWidthOrHeight", matchWidthOrHeight_);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("referenceResolution", referenceResolution_);
}

float Canvas::ScaleFactor() const {
  Engine& e = engine();
  // The canvas's own reference counts only when both its sides are positive; otherwise the
  // project's is used.
  return CanvasScaleFactor({static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())},
                           referenceResolution_.x > 0 && referenceResolution_.y > 0 ? referenceResolution_
                                                                                   : e.project().referenceResolution,
                           matchWidthOrHeight_);
}

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight) {
  // A screen with no area (a minimised window) or a broken reference keeps
  // the layout finite.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // Blends the exponents: 2000x4000 against 1000x1000 gives logs 1 and 2, so a match of 0.5 yields
  // 2^1.5, about 2.83.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace ideora
