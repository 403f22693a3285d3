#pragma once
// A burst of small bright pieces from its object's position, drawn in the
// world among shapes and lines by sorting order: confetti at a goal, sparks.
// Each piece flies out at a random angle and speed, falls, slows, spins,
// shrinks and fades over its lifetime; once the last is gone the emitter
// draws nothing and costs a frame nothing.
//
// Random choices come from the emitter's own seeded generator, so a replay
// bursts exactly as before.
#include <cstdint>
#include <vector>

#include "platform/scene/component.h"

namespace ideora {

class Painter;
struct OrthoCamera;

class ParticleEmitter final : public ComponentOf<ParticleEmitter> {
 public:
  static constexpr const char* kTypeName = "ParticleEmitter";

  struct Particle {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    float angle;    // radians
    float spin;     // radians per second
    float age;      // seconds
    float lifetime; // seconds
    Color color;
  };

  void Fields(FieldVisitor& v) override;
  void Update() override;

  // `burstCount` pieces from the object's position now.
  void Burst();
  // Through `camera` onto `painter`.
  void Draw(Painter& painter, const OrthoCamera& camera) const;

  const std::vector<Particle>& particles() const { return particles_; }

  std::int32_t burstCount = 40;
  float speedMin = 2, speedMax = 7;  // world units per second
  float lifetime = 1.2f;             // seconds; each piece lives 60..100 % of it
  float gravity = 9;                 // world units per second squared, downwards
  float drag = 1.5f;                 // share of the speed lost per second
  float size = 0.22f;                // world units, a piece's width when new
  Color colorA{1, 0.78f, 0.24f, 1};  // pieces take a colour between these two
  Color colorB{1, 1, 1, 1};
  std::int32_t sortingOrder = 50;
  bool overInterface = false;        // drawn after the interface, over its panels
  std::int32_t seed = 1;

 private:
  float Random();  // 0..1

  std::vector<Particle> particles_;
  std::uint32_t state_ = 0;  // the generator, seeded from `seed` at the first burst
};

}  // namespace ideora
