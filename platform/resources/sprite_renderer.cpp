/*
 * Draws a named sprite as a textured quad that follows its object's scale, turn and position,
 * mapped through the camera. The texture is asked of the engine's store on each draw, and an empty
 * name or a null texture ends the draw early.
 */
#include "platform/resources/sprite_renderer.h"

#include <array>

#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/resources/sprite_store.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void SpriteRenderer::Fields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("size", size);
  v.Field("sortingOrder", sortingOrder);
}

void SpriteRenderer::Draw(Painter& painter, const OrthoCamera& camera) const {
  if (sprite.name.empty()) return;
  SDL_Texture* texture = engine().sprites().Texture(sprite.name, painter.renderer());
  if (!texture) return;
  const Transform& t = gameObject().transform();
  const Vec3 scale = t.lossyScale();
  // Half extents, so the corners lie evenly around the centre: size 2x1 under scale 3x1 gives (3,
  // 0.5).
  const Vec2 half{size.x * scale.x / 2, size.y * scale.y / 2};
  const Vec2 centre = t.position().xy();
  const float turn = t.rotation();
  // Counter-clockwise from the sprite's bottom-left, as the painter wants them.
  const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  std::array<Vec2, 4> corners;
  for (int i = 0; i < 4; ++i) {
    // Turn first, then shift; the other order would swing the sprite around the world's origin.
    const Vec2 world = centre + Rotate(local[i], turn);
    corners[i] = camera.WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy();
  }
  painter.DrawTextureQuad(texture, corners, color);
}

}  // namespace ideora
