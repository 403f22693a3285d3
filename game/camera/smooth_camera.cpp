/*
 * Moves the camera a smoothed step per frame toward the place where the target's x and the fixed
 * height meet at the view's centre. The velocity is kept between frames, as SmoothDamp needs it.
 */
#include "game/camera/smooth_camera.h"

#include <algorithm>

#include "platform/render/camera_component.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

float Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
  const float t = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / t;
  const float x = omega * dt;
  // Approximates exp(-x) without calling it: smoothTime 0.15 and dt 0.015 give x = 0.2 and e of
  // about 0.819.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec3 change = current - target;
  const Vec3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  Vec3 next = target + (change + temp) * e;
  // A positive product means `next` lies beyond the target as seen from `current`.
  if (Dot3(target - current, next - target) > 0) {
    next = target;
    velocity = {0, 0, 0};
  }
  return next;
}

void SmoothCamera::Fields(FieldVisitor& v) {
  v.Field("dampTime", dampTime);
  v.Field("target", target);
  v.Field("fixedY", fixedY);
}

void SmoothCamera::Update() {
  if (!target) return;
  const Camera* camera = Camera::Main(engine());
  if (!camera) return;
  const Vec3 at = target->transform().position();
  const float depth = camera->WorldToViewportPoint(at).z;
  const Vec3 focus{at.x, fixedY, 0};
  // Taken at the target's depth, so its distance from `focus` is the camera's move.
  const Vec3 centre = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f, depth));
  const Vec3 destination = transform().position() + (focus - centre);
  transform().SetPosition(SmoothDamp(transform().position(), destination, velocity_, dampTime, engine().time().deltaTime));
}

}  // namespace ideora
