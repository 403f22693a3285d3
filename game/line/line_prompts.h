#pragma once
// What a line level tells the player while they draw: its goal as it opens,
// and, once a line stands, a cue to tap the protagonist (a line of text and
// a ring pulsing around it). Everything goes once the run starts or the level
// is over; a line being drawn hides the cue until the finger lifts.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class DrawLine;

class LinePrompts final : public ComponentOf<LinePrompts> {
 public:
  static constexpr const char* kTypeName = "LinePrompts";
  // The ring's pulse: seconds per beat, and how much it grows at the top.
  static constexpr float kPulsePeriod = 0.9f;
  static constexpr float kPulseGrowth = 0.15f;

  void Fields(FieldVisitor& v) override;
  void LateUpdate() override;

  Ref<DrawLine> Controller;
  Ref<GameObject> Goal;   // the goal's line of text
  Ref<GameObject> Cue;    // the tap cue's line of text
  Ref<GameObject> Ring;   // drawn around the protagonist with the cue
  Ref<GameObject> Mouse;  // the protagonist
};

}  // namespace ideora
