/*
 * Exposes the shape's colours, outline width and sorting order to a field visitor by name.
 */
#include "platform/render/shape_renderer.h"

namespace ideora {

void ShapeRenderer::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWidth", outlineWidth);
  v.Field("sortingOrder", sortingOrder);
}

}  // namespace ideora
