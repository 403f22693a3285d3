/*
 * Runs a small particle simulation on one shared vector. Burst() appends pieces, Update() ages and
 * moves them and then drops the expired ones, and Draw() turns the rest into screen-space diamonds
 * without changing them. Random() advances the generator's state on each call, so adding or
 * removing a draw in Burst() changes the pieces that follow.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/painter.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {

void ParticleEmitter::Fields(FieldVisitor& v) {
  v.Field("burstCount", burstCount);
  v.Field("speedMin", speedMin);
  v.Field("speedMax", speedMax);
  v.Field("lifetime", lifetime);
  v.Field("gravity", gravity);
  v.Field("drag", drag);
  v.Field("size", size);
  v.Field("colorA", colorA);
  v.Field("colorB", colorB);
  v.Field("sortingOrder", sortingOrder);
  v.Field("overInterface", overInterface);
  v.Field("seed", seed);
  v.Method("Burst", [this] { Burst(); });
}

// A xorshift rather than <random>, whose distributions differ between
// standard libraries.
float ParticleEmitter::Random() {
  // Xorshift can't leave zero, so zero can stand for "not seeded yet", and the final "| 1u" makes
  // even seed 0 start at 1. Changing the seed after the first draw has no effect.
  if (state_ == 0) state_ = static_cast<std::uint32_t>(seed) * 2654435761u | 1u;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1: at most 16777215 / 16777216.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Burst() {
  const Vec2 from = transform().position().xy();
  constexpr float kTwoPi = 6.2831853f;
  for (int i = 0; i < burstCount; ++i) {
    // Mostly upwards, as thrown out of a cup: the angle leans to the top.
    const float angle = kTwoPi * (0.25f + 0.4f * (Random() - 0.5f) + 0.6f * (Random() - 0.5f));
    const float speed = speedMin + (speedMax - speedMin) * Random();
    const float mix = Random();
    const Color color{colorA.r + (colorB.r - colorA.r) * mix, colorA.g + (colorB.g - colorA.g) * mix,
                      colorA.b + (colorB.b - colorA.b) * mix, colorA.a + (colorB.a - colorA.a) * mix};
    // With the default lifetime of 1.2, a piece lives 0.72 to 1.2 seconds; spin falls between -8
    // and 8.
    particles_.push_back({from, {speed * std::cos(angle), speed * std::sin(angle)}, kTwoPi * Random(),
                          (Random() - 0.5f) * 16, 0, lifetime * (0.6f + 0.4f * Random()), color});
  }
}

void ParticleEmitter::Update() {
  if (particles_.empty()) return;
  const float dt = engine().time().deltaTime;
  // Clamped because a long frame would otherwise reverse the motion: with drag 1.5, a step of 1
  // second gives -0.5.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
  }
  // Expired pieces go before the next Draw(), which relies on age staying below lifetime.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEmitter::Draw(Painter& painter, const OrthoCamera& camera) const {
  const float ppu = camera.PixelsPerUnit();
  for (const Particle& p : particles_) {
    const float left = 1 - p.age / p.lifetime;  // 1 when new, 0 when gone
    const float half = 0.5f * size * ppu * (0.4f + 0.6f * left);
    const Vec2 centre = camera.WorldToScreenPoint(Vec3(p.position.x, p.position.y, 0)).xy();
    // A diamond, a little longer than wide, turned by the piece's angle.
    const Vec2 along{std::cos(p.angle) * half * 1.4f, std::sin(p.angle) * half * 1.4f};
    const Vec2 across{-std::sin(p.angle) * half * 0.8f, std::cos(p.angle) * half * 0.8f};
    const Vec2 corners[] = {centre + along, centre + across, centre - along, centre - across};
    // Opaque for the first half of its life, then fading evenly: at left = 0.25 the alpha is
    // halved.
    painter.FillConvexPolygon(corners, p.color.WithAlpha(p.color.a * std::min(1.0f, 2 * left)));
  }
}

}  // namespace ideora
