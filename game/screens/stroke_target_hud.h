#pragma once
// Beside the stroke counter: the most strokes that still earn three stars on
// this level (its stroke target), under a row of three stars, dimmed once
// the player has drawn more. And the goal sentence back on request, after
// the first touch hid it. Presentation only: scoring stays the drawing
// controller's.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Text;
class Image;

class StrokeTargetHud final : public ComponentOf<StrokeTargetHud> {
 public:
  static constexpr const char* kTypeName = "StrokeTargetHud";

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;

  // Shows the goal sentence again; the next stroke hides it as the first did.
  void ShowMessage();

  Ref<Text> TargetLabel;   // "≤ 2": digits and a sign read the same in every language
  Ref<Image> TargetStars;  // three stars: what keeping to the target earns
  Ref<GameObject> Message;

  // How far the target fades once the strokes have passed it.
  static constexpr float kPassedAlpha = 0.35f;

 private:
  void Show(int target, bool passed);

  int shownTarget_ = -1;
  bool shownPassed_ = false;
};

}  // namespace ideora
