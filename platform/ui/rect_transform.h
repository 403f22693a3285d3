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

  // Makes the rectangle `width` reference pixels wide whatever the anchors
  // span; the pivot stays put, the height is unchanged.
  void SetWidth(float width);

  // The place is private and set through SetLook, so a kept drawing of the
  // interface knows when it is out of date.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetLook(anchorMin_, min);
    SetLook(anchorMax_, max);
  }
  void SetPivot(Vec2 pivot) { SetLook(pivot_, pivot); }
  void SetAnchoredPosition(Vec2 position) { SetLook(anchoredPosition_, position); }
  void SetSizeDelta(Vec2 size) { SetLook(sizeDelta_, size); }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};  // pivot from the anchors' reference point, reference pixels
  Vec2 sizeDelta_{100, 100};     // size beyond the anchors' span, reference pixels
};

}  // namespace ideora
