#pragma once
// Fades the line on its object and then removes the object: the line shows
// at its own colours for `hold` seconds, its alpha falls to nothing over the
// next `fade` seconds, and the object is destroyed, so nothing of the mark is
// left to draw or to update. For short-lived marks: a flash, a trail.
#include "platform/scene/component.h"

namespace ideora {

class LineFade final : public ComponentOf<LineFade> {
 public:
  static constexpr const char* kTypeName = "LineFade";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // How much of the line's own alpha shows `age` seconds after the start.
  float Strength(double age) const;

  float hold = 0.15f;  // seconds at full strength
  float fade = 0.5f;   // seconds from full strength to nothing

 private:
  double startedAt_ = 0;  // game time of the first frame
  // The alpha each line on the object had when the fade began.
  std::vector<std::pair<float, float>> alphas_;
};

}  // namespace ideora
