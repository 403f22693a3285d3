#pragma once
// An on/off switch: a tap flips it, `graphic` is shown while it is on, and
// every change, by a tap or from code, calls the bound operations with the
// new state.
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace ideora {

class Toggle final : public Selectable {
 public:
  static constexpr const char* kTypeName = "Toggle";
  const char* TypeName() const override { return kTypeName; }

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void Click() override { SetIsOn(!isOn_); }

  bool isOn() const { return isOn_; }
  // Calls onValueChanged when the state changes; setting the same state does nothing.
  void SetIsOn(bool on);

  std::vector<Binding> onValueChanged;  // operations taking a bool, or none
  Ref<GameObject> graphic;              // the check mark

 private:
  void ShowGraphic();

  bool isOn_ = true;
};

}  // namespace ideora
