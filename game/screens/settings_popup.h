#pragma once
// Turns an authored panel into a pop-up: shown or hidden is the active flag of
// its own object, so its children follow at once.
#include "platform/scene/component.h"

namespace ideora {

class SettingsPopup final : public ComponentOf<SettingsPopup> {
 public:
  static constexpr const char* kTypeName = "SettingsPopup";

  void Fields(FieldVisitor& v) override;
  // Both work while the panel is hidden (callers hold a direct reference).
  void Open();
  void Close();
};

}  // namespace ideora
