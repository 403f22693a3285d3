/*
 * Turns anchors, pivot and offsets into a rectangle in screen pixels, and back from a wanted width
 * to the size field that yields it.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_tree.h"

namespace ideora {

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin_);
  v.Field("anchorMax", anchorMax_);
  v.Field("pivot", pivot_);
  v.Field("anchoredPosition", anchoredPosition_);
  v.Field("sizeDelta", sizeDelta_);
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(gameObject()); }

// On one axis: parent at 0 and 200 wide, anchors 0.25 to 0.75, sizeDelta 10, scale 2. The anchors
// span 50 to 150, so the size is 100 + 20 = 120; a centred pivot sits at 100 and the left edge at
// 40.
Rect RectTransform::RectIn(Rect parent, float scale) const {
  const Vec2 origin{parent.x, parent.y};
  const Vec2 span{parent.width, parent.height};
  const Vec2 low{origin.x + anchorMin_.x * span.x, origin.y + anchorMin_.y * span.y};
  const Vec2 high{origin.x + anchorMax_.x * span.x, origin.y + anchorMax_.y * span.y};
  const Vec2 size = high - low + sizeDelta_ * scale;
  const Vec2 pivotAt{low.x + (high.x - low.x) * pivot_.x + anchoredPosition_.x * scale,
                     low.y + (high.y - low.y) * pivot_.y + anchoredPosition_.y * scale};
  return {pivotAt.x - size.x * pivot_.x, pivotAt.y - size.y * pivot_.y, size.x, size.y};
}

void RectTransform::SetWidth(float width) {
  const float span = anchorMax_.x - anchorMin_.x;
  Vec2 size = sizeDelta_;
  if (span == 0) {
    size.x = width;
  } else {
    // The parent's width is divided by the scale to get reference pixels. With a parent 200 wide
    // at scale 2 and a span of 0.5, a width of 60 needs 60 - 50 = 10.
    const UiSpace parent = ParentSpaceOf(gameObject());
    size.x = width - span * parent.rect.width / parent.scale;
  }
  SetSizeDelta(size);
}

}  // namespace ideora
