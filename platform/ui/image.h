#pragma once
// A picture in an interface rectangle: a sprite resource, tinted by `color`,
// or with no sprite a flat rectangle of `color` (panels, bars). A sprite
// that cannot be found draws nothing.
#include <string>

#include "platform/render/rect.h"
#include "platform/scene/component.h"

namespace ideora {

class Painter;

class Image final : public ComponentOf<Image> {
 public:
  static constexpr const char* kTypeName = "Image";

  void Fields(FieldVisitor& v) override;

  // What decides how the picture looks is private and set through SetLook,
  // so a kept drawing of the interface knows when it is out of date.
  const std::string& sprite() const { return sprite_.name; }
  void SetSprite(std::string name) { SetLook(sprite_.name, std::move(name)); }
  Color color() const { return color_; }
  void SetColor(Color color) { SetLook(color_, color); }

  // Into `rect` (screen pixels); `pressed` darkens it, the look of a held button.
  void Draw(Painter& painter, Rect rect, bool pressed);

  bool raycastTarget = true;  // blocks touches to what lies below

 private:
  ResourceRef sprite_;
  Color color_ = Color::White();
  bool preserveAspect_ = false;  // fit the sprite inside the rectangle, centred, keeping its shape
};

// The largest rectangle of `width`:`height` shape centred inside `box`.
Rect FitAspect(Rect box, float width, float height);

}  // namespace ideora
