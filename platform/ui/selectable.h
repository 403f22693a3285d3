#pragma once
// What a finger can press: buttons and toggles. The interface system tracks
// presses; a press that begins and ends inside calls Click.
#include "platform/scene/component.h"

namespace ideora {

class UiSystem;

class Selectable : public Component {
 public:
  // A press that began and ended inside, on an active, interactable object.
  virtual void Click() = 0;
  // Held down by a finger that is still inside: drawn darker.
  bool pressed() const { return pressed_; }

  bool interactable = true;

 protected:
  void SelectableFields(FieldVisitor& v) { v.Field("interactable", interactable); }

 private:
  friend class UiSystem;
  void SetPressed(bool pressed) { SetLook(pressed_, pressed); }
  bool pressed_ = false;
};

}  // namespace ideora
