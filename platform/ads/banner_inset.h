#pragma once
// Keeps an interface element anchored to the bottom of the screen clear of
// the banner: while one shows, the element's RectTransform stands that much
// higher than authored, and back where it was once the banner goes.
#include "platform/scene/component.h"

namespace ideora {

class BannerInset final : public ComponentOf<BannerInset> {
 public:
  static constexpr const char* kTypeName = "BannerInset";

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();

  float authoredY_ = 0;  // reference pixels, as the scene placed it
};

}  // namespace ideora
