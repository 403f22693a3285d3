#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/coordinate_limits.h"

namespace ideora {
namespace {

// Touches become world points here, so whatever the camera (an authored
// size of 1e36, a touch far off the window) the point stays in the world
// instead of reaching the physics as infinity or NaN.
float IntoWorld(float coordinate) {
  return std::isnan(coordinate) ? 0 : std::clamp(coordinate, -kWorldExtent, kWorldExtent);
}

}  // namespace

Rect OrthoCamera::PixelRect() const {
  const float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float OrthoCamera::Aspect() const {
  const Rect r = PixelRect();
  if (r.width <= 0 || r.height <= 0) return 1;
  return r.width / r.height;
}

float OrthoCamera::PixelsPerUnit() const {
  // The view is twice orthographicSize high: 1280 pixels over 2 · 5 units gives 128.
  return PixelRect().height / (2 * orthographicSize);
}

Vec3 OrthoCamera::ScreenToViewportPoint(Vec3 screen) const {
  const Rect r = PixelRect();
  // A screen of no area (a minimised window) has one point, its middle: a
  // touch there must not become NaN on its way to the physics.
  if (r.width <= 0 || r.height <= 0) return {0.5f, 0.5f, screen.z};
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vec3 OrthoCamera::ViewportToScreenPoint(Vec3 v) const {
  const Rect r = PixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 OrthoCamera::ViewportToWorldPoint(Vec3 v) const {
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
  return {IntoWorld(position.x + (2 * v.x - 1) * halfWidth), IntoWorld(position.y + (2 * v.y - 1) * halfHeight),
          position.z + v.z};
}

Vec3 OrthoCamera::WorldToViewportPoint(Vec3 world) const {
  const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
  return {0.5f + (world.x - position.x) / (2 * halfWidth),
          0.5f + (world.y - position.y) / (2 * halfHeight), world.z - position.z};
}

Vec3 OrthoCamera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 OrthoCamera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace ideora
