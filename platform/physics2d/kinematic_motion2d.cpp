#include "platform/physics2d/kinematic_motion2d.h"

#include <cmath>
#include <numbers>

#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// How far along `travel` the path is at `turns` periods (0…1, easing at the ends).
float Along(double turns) { return static_cast<float>((1 - std::cos(kTau * turns)) / 2); }

}  // namespace

void KinematicMotion2D::Fields(FieldVisitor& v) {
  v.Field("travel", travel_);
  v.Field("period", period_);
  v.Field("phase", phase_);
  v.Field("angularSpeed", angularSpeed_);
}

Vec2 KinematicMotion2D::pathStart() const {
  return placed_ ? start_ : transform().position().xy() - travel_ * Along(phase_);
}

void KinematicMotion2D::Start() {
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  if (rb) rb->SetKinematic(true);
  // The body stands where its phase puts it on the path, so it does not lurch at the start.
  start_ = pathStart();
  placed_ = true;
}

void KinematicMotion2D::FixedUpdate() {
  Rigidbody2D* rb = gameObject().GetComponent<Rigidbody2D>();
  if (!rb || period_ <= 0) return;
  const double dt = engine().time().fixedDeltaTime;
  elapsed_ += dt;
  // Aim at where the path says the body is at the end of this step.
  const Vec2 next = start_ + travel_ * Along(elapsed_ / period_ + phase_);
  rb->SetVelocity((next - rb->position()) / static_cast<float>(dt));
  rb->SetAngularVelocity(angularSpeed_ * std::numbers::pi_v<float> / 180);
}

}  // namespace ideora
