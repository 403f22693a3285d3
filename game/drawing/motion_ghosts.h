#pragma once
// Shows which way the level's moving parts go before the player first
// touches the level: a faint double arrow along each sliding part's path
// with the part's outline at both ends, and a curved arrow round each
// turning part (a spinning body, or a hinge driven by a motor, over its
// swing). Marks only: no body, no collider; the first touch of the level
// clears them. Sits beside the drawing controller, which calls Clear.
#include <vector>

#include "platform/render/line_shapes.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class MotionGhosts final : public ComponentOf<MotionGhosts> {
 public:
  static constexpr const char* kTypeName = "MotionGhosts";
  static constexpr const char* kGhostName = "MotionGhost";  // one object per moving part

  void Fields(FieldVisitor& v) override;
  void Start() override;
  // The first touch: every ghost goes, for the rest of the level.
  void Clear();

  Color color{1, 1, 1, 0.35f};
  float width = 0.05f;  // world units
  float head = 0.22f;   // world units: an arrow's barbs
  std::int32_t sortingOrder = 5;  // over the level's bodies, under the strokes

 private:
  void Ghost(const std::vector<Polyline>& lines);

  std::vector<Ref<GameObject>> ghosts_;
  bool cleared_ = false;
};

}  // namespace ideora
