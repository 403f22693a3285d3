#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_tree.h"

namespace ideora {

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(gameObject()); }

Rect RectTransform::RectIn(Rect parent, float scale) const {
  const Vec2 origin{parent.x, parent.y};
  const Vec2 span{parent.width, parent.height};
  const Vec2 low{origin.x + anchorMin.x * span.x, origin.y + anchorMin.y * span.y};
  const Vec2 high{origin.x + anchorMax.x * span.x, origin.y + anchorMax.y * span.y};
  const Vec2 size = high - low + sizeDelta * scale;
  const Vec2 pivotAt{low.x + (high.x - low.x) * pivot.x + anchoredPosition.x * scale,
                     low.y + (high.y - low.y) * pivot.y + anchoredPosition.y * scale};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::SetWidth(float width) {
  const float span = anchorMax.x - anchorMin.x;
  if (span == 0) {
    sizeDelta.x = width;
    return;
  }
  const UiSpace parent = ParentSpaceOf(gameObject());
  sizeDelta.x = width - span * parent.rect.width / parent.scale;
}

}  // namespace ideora
