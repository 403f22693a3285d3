/*
 * Runs the look as a phase machine that moves this object's own transform while the follow camera
 * has no target. Awake takes the target away and arms the first phase; if it can't, the phase
 * stays Done and LateUpdate returns at once. Otherwise each LateUpdate waits or takes one
 * smoothing step, until the target is given back.
 */
#include "game/camera/goal_preview.h"

#include "game/camera/smooth_camera.h"
#include "platform/render/camera_component.h"
#include "platform/scene/engine.h"

namespace ideora {

void GoalPreview::Fields(FieldVisitor& v) {
  v.Field("Goal", Goal);
  v.Field("Follow", Follow);
  v.Field("LeadSeconds", LeadSeconds);
  v.Field("HoldSeconds", HoldSeconds);
  v.Field("PanTime", PanTime);
}

// Before any frame: the follow camera must not take a step toward its target
// while the look runs, or it would carry that speed into the hand-over.
void GoalPreview::Awake() {
  if (!Follow || !Goal || !Follow->target) return;
  followed_ = Follow->target;
  Follow->target = {};
  phase_ = Phase::Lead;
}

void GoalPreview::LateUpdate() {
  if (phase_ == Phase::Done) return;
  const Input& input = engine().input();
  // Losing either object ends the look too; with the followed one gone, the camera stays where it
  // is.
  if (!Goal || !followed_ || input.touchCount() > 0 || input.GetMouseButton(0)) {
    if (followed_) transform().SetPosition(StandingFor(*followed_));
    HandOver();
    return;
  }
  phaseSeconds_ += engine().time().deltaTime;
  const auto next = [this](Phase phase) {
    phase_ = phase;
    // Time spent panning counts as well, so without this reset it would eat into the hold.
    phaseSeconds_ = 0;
  };
  switch (phase_) {
    case Phase::Lead:
      if (phaseSeconds_ >= LeadSeconds) next(Phase::ToGoal);
      break;
    case Phase::ToGoal:
      if (PanTo(StandingFor(*Goal))) next(Phase::Hold);
      break;
    case Phase::Hold:
      if (phaseSeconds_ >= HoldSeconds) next(Phase::Back);
      break;
    case Phase::Back:
      // Worked out afresh each frame, so the pan tracks a body that moves meanwhile.
      if (PanTo(StandingFor(*followed_))) HandOver();
      break;
    case Phase::Done:
      break;
  }
}

Vec3 GoalPreview::StandingFor(const GameObject& object) const {
  const Vec3 here = transform().position();
  const Camera* camera = Camera::Main(engine());
  if (!camera) return here;
  const Vec3 at = object.transform().position();
  const float depth = camera->WorldToViewportPoint(at).z;
  const Vec3 centre = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f, depth));
  // With the view centred on x 2 and the object at x 10, the camera shifts by 8.
  return here + (Vec3{at.x, Follow->fixedY, 0} - centre);
}

bool GoalPreview::PanTo(Vec3 destination) {
  const Vec3 next = SmoothDamp(transform().position(), destination, velocity_, PanTime, engine().time().deltaTime);
  const Vec3 left = destination - next;
  // Compares squares, leaving z out: 0.03 off on both axes gives 0.0018, under 0.0025, so it has
  // arrived.
  if (left.x * left.x + left.y * left.y >= kArrived * kArrived) {
    transform().SetPosition(next);
    return false;
  }
  transform().SetPosition(Vec3{destination.x, destination.y, next.z});
  // Both pans share this velocity; clearing it starts the next from rest.
  velocity_ = {};
  return true;
}

void GoalPreview::HandOver() {
  if (Follow) Follow->target = followed_;
  phase_ = Phase::Done;
}

}  // namespace ideora
