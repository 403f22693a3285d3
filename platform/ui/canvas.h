#pragma once
// The root of an interface hierarchy, drawn over the scene in screen space.
// Everything below it is laid out in reference pixels (the project's
// reference resolution) and scaled to the real screen by one factor.
#include "platform/scene/component.h"

namespace ideora {

class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr const char* kTypeName = "Canvas";

  void Fields(FieldVisitor& v) override;

  // Screen pixels per reference pixel on the current screen.
  float ScaleFactor() const;
  // Canvases with a higher order are drawn later, on top, and take touches first.
  std::int32_t sortingOrder() const { return sortingOrder_; }

 private:
  // Set by the scene file only; a setter would go through SetLook, since
  // they decide where everything on the canvas is drawn.
  // 0 follows the screen's width, 1 its height; between, a blend of the two
  // in log space, so a screen twice as wide and half as high scales by 1 at 0.5.
  float matchWidthOrHeight_ = 0;
  std::int32_t sortingOrder_ = 0;
  // Reference pixels of this canvas; (0, 0) takes the project's.
  Vec2 referenceResolution_{0, 0};
};

// Screen pixels per reference pixel for `screen` against `reference` (both pixels).
float CanvasScaleFactor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

}  // namespace ideora
