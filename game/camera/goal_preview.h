#pragma once
// Shows a wide level's goal before the camera starts to follow: after a short
// look at the followed object the camera pans to the goal, holds there, pans
// back, and only then hands over to the follow camera, standing where that
// would put it, so the follow goes on without a jolt. A touch or a click cuts
// the look short: the camera is back at once, and a line is drawn on a still
// view. It works in the frame's late step, after the controllers have read
// the pointer through the view the player saw.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class SmoothCamera;

class GoalPreview final : public ComponentOf<GoalPreview> {
 public:
  static constexpr const char* kTypeName = "GoalPreview";
  // The camera counts as arrived this close to where it is going, world units.
  static constexpr float kArrived = 0.05f;

  enum class Phase { Lead, ToGoal, Hold, Back, Done };

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

  Phase phase() const { return phase_; }

  Ref<GameObject> Goal;       // what the look shows
  Ref<SmoothCamera> Follow;   // the follow camera on this object, held back meanwhile
  float LeadSeconds = 0.5f;   // on the followed object before the pan
  float HoldSeconds = 1.0f;   // on the goal
  float PanTime = 0.25f;      // smoothing time of both pans, seconds

 private:
  // Where the camera stands when `object` is at the follow camera's focus.
  Vec3 StandingFor(const GameObject& object) const;
  // One smoothing step toward `destination`; true on arrival.
  bool PanTo(Vec3 destination);
  void HandOver();

  Phase phase_ = Phase::Done;
  Ref<GameObject> followed_;  // the follow camera's target, given back at the hand-over
  Vec3 velocity_{};
  float phaseSeconds_ = 0;
};

}  // namespace ideora
