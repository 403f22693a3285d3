/*
 * Draws an interface picture as a tinted sprite or, when no sprite is named, a flat rectangle, and
 * holds the aspect-fitting arithmetic. The drawing works on copies of the colour and rectangle, so
 * pressing and fitting leave the component unchanged.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/render/painter.h"
#include "platform/resources/sprite_store.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

// The multiplier of a held button's colour.
constexpr float kPressedShade = 0.78f;

}  // namespace

void Image::Fields(FieldVisitor& v) {
  v.Field("sprite", sprite_);
  v.Field("color", color_);
  v.Field("preserveAspect", preserveAspect_);
  v.Field("raycastTarget", raycastTarget);
}

void Image::Draw(Painter& painter, Rect rect, bool pressed) {
  Color tint = color_;
  // Only the colour channels are darkened; alpha stays, so a held button is no more transparent.
  if (pressed) {
    tint.r *= kPressedShade;
    tint.g *= kPressedShade;
    tint.b *= kPressedShade;
  }
  if (sprite_.name.empty()) {
    painter.FillRect(rect, tint);
    return;
  }
  SpriteStore& sprites = engine().sprites();
  SDL_Texture* texture = sprites.Texture(sprite_.name, painter.renderer());
  if (!texture) return;
  if (preserveAspect_) {
    const Sprite* sprite = sprites.Find(sprite_.name);
    rect = FitAspect(rect, static_cast<float>(sprite->width), static_cast<float>(sprite->height));
  }
  painter.DrawTexture(texture, rect, tint);
}

Rect FitAspect(Rect box, float width, float height) {
  if (width <= 0 || height <= 0) return box;
  // The tighter side decides: a 20x20 sprite in a 100x50 box scales by min(5, 2.5), giving 50x50
  // with 25 free on the left and right.
  const float scale = std::min(box.width / width, box.height / height);
  const float w = width * scale, h = height * scale;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

}  // namespace ideora
