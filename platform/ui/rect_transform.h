#pragma once
// Where an interface object sits inside its parent's rectangle, as the
// mainstream engines lay interfaces out: anchors pick a point or a span of
// the parent (0..1 on each axis), the pivot is the object's own fixed point
// (0..1 of its rectangle), and anchoredPosition and sizeDelta are reference
// pixels on top. The object's Transform plays no part in interface layout.
#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace ideora {

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  static constexpr const char* kTypeName = "RectTransform";

  void Fields(FieldVisitor& v) override;

  // Screen pixels, origin bottom-left, through the parents up to the Canvas
  // (the whole screen). Without a Canvas above, laid out against the screen
  // at scale 1.
  Rect ScreenRect() const;
  // This rectangle inside `parent` (screen pixels) with `scale` screen pixels
  // per reference pixel.
  Rect RectIn(Rect parent, float scale) const;

  void SetSizeDelta(Vec2 size) { sizeDelta = size; }
  // Makes the rectangle `width` reference pixels wide whatever the anchors
  // span; the pivot stays put, the height is unchanged.
  void SetWidth(float width);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot from the anchors' reference point, reference pixels
  Vec2 sizeDelta{100, 100};     // size beyond the anchors' span, reference pixels
};

}  // namespace ideora
