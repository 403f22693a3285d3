#pragma once
// Where a body can still take part in a level: the camera's view widened by
// a margin at the sides, and down to a margin below the lower of the view's
// bottom and the ground's underside. Nothing bounds it above: what flies up
// falls back. A body beyond these bounds cannot come back by itself.
#include "platform/core/math.h"

namespace ideora {

class Camera;
class GameObject;

struct Playfield {
  // World units past the view (or the ground) before a body counts as gone.
  static constexpr float kMargin = 1.5f;

  float left = 0, right = 0, bottom = 0;

  bool Holds(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= bottom; }
};

// `ground` may be null (a level without one).
Playfield PlayfieldOf(const Camera& camera, const GameObject* ground);

}  // namespace ideora
