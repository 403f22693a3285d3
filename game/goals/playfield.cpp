/*
 * Derives the playfield from two opposite corners of the camera's viewport and, when given, the
 * ground. The result is a snapshot: a camera that moves afterwards needs a new one.
 */
#include "game/goals/playfield.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/collider2d.h"
#include "platform/render/camera_component.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

// The underside of the ground's box, or of its position when it has none.
float GroundUnderside(const GameObject& ground) {
  const Transform& t = ground.transform();
  const float y = t.position().y;
  const auto* box = ground.GetComponent<BoxCollider2D>();
  if (!box) return y;
  const float scaleY = t.lossyScale().y;
  // The offset follows the sign of the scale, the half height does not: at y -4 with offset 0.5,
  // scale -2 and size 1 the underside is -4 - 1 - 1 = -6.
  return y + box->offset().y * scaleY - std::abs(scaleY) * box->size().y / 2;
}

}  // namespace

Playfield PlayfieldOf(const Camera& camera, const GameObject* ground) {
  const Vec3 low = camera.ViewportToWorldPoint(Vec3(0, 0, 0));
  const Vec3 high = camera.ViewportToWorldPoint(Vec3(1, 1, 0));
  float floor = std::min(low.y, high.y);
  if (ground) floor = std::min(floor, GroundUnderside(*ground));
  return {std::min(low.x, high.x) - Playfield::kMargin, std::max(low.x, high.x) + Playfield::kMargin,
          floor - Playfield::kMargin};
}

}  // namespace ideora
