#pragma once
// Tells the player what the drawing rules did with a touch: a start refused
// (on a wall, the ground, a target or a block) and the tail of a stroke cut
// away at the lift flash in a warning colour and fade, with a short soft
// sound. Marks only: they have no body, take no part in the scoring and are
// gone after their time. Sits beside the drawing controller, which calls it.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class StrokeCues final : public ComponentOf<StrokeCues> {
 public:
  static constexpr const char* kTypeName = "StrokeCues";
  // The marks' object names; no stroke name starts like them.
  static constexpr const char* kRefusedMarkName = "RefusedStartMark";
  static constexpr const char* kCutMarkName = "CutTailMark";

  void Fields(FieldVisitor& v) override;

  // A touch began at `world` where no stroke may start.
  void RefusedStart(Vec2 world);
  // The lift cut `tail` (world points, from the last point kept) off a stroke.
  void CutTail(const std::vector<Vec2>& tail);

  Color warningColor{1.0f, 0.36f, 0.3f, 0.9f};
  float width = 0.12f;        // world units
  float markRadius = 0.3f;    // world units: the refused start's ring
  float hold = 0.12f;         // seconds at full strength
  float fade = 0.45f;         // seconds to fade away
  std::int32_t sortingOrder = 12;  // above the strokes
  Ref<AudioSource> CutSound;  // played once per mark while the sound is on

 private:
  void Mark(const char* name, const std::vector<std::vector<Vec2>>& lines);
};

}  // namespace ideora
