/*
 * Paints a sprite's shapes in list order, each over those before it. The rasteriser supplies
 * coverage for a shape, and the image takes it as shadow, then fill, then outline, so the
 * outline's band lies over the fill it straddles. A failure at any shape discards what was already
 * painted.
 */
#include "tools/art/sprite_renderer.h"

#include "tools/art/coverage.h"
#include "tools/art/shape_rasteriser.h"

namespace ideora::art {

std::optional<SpriteImage> RenderSprite(const SpriteSource& sprite, FontBook& fonts, std::string& error) {
  const std::string where = "sprite \"" + sprite.name + "\": ";
  std::string why;
  auto rasteriser = ShapeRasteriser::Create(sprite.width, sprite.height, why);
  if (!rasteriser) {
    error = where + why;
    return std::nullopt;
  }
  SpriteImage image(sprite.width, sprite.height);
  for (size_t i = 0; i < sprite.shapes.size(); ++i) {
    const Shape& shape = sprite.shapes[i];
    std::optional<Coverage> body = rasteriser->Body(shape.geometry, fonts, why);
    if (!body) {
      error = where + "shape " + std::to_string(i + 1) + ": " + why;
      return std::nullopt;
    }
    std::optional<Coverage> band;
    if (shape.outline) band = rasteriser->OutlineBand(shape.geometry, shape.outline->width);
    if (shape.shadow) {
      // Cast by everything the shape shows, so an outline-only shape still has one.
      Coverage silhouette = !band ? *body : shape.fill ? Union(*body, *band) : *band;
      silhouette = Blurred(Shifted(silhouette, shape.shadow->offset), shape.shadow->blur);
      // Opacity weighs each layer separately, so at 0.5 the shadow shows through the fill, and the
      // fill through the outline.
      image.Paint(silhouette, shape.shadow->color, shape.opacity);
    }
    if (shape.fill) image.Paint(*body, *shape.fill, shape.opacity);
    if (band) image.Paint(*band, shape.outline->color, shape.opacity);
  }
  return image;
}

}  // namespace ideora::art
