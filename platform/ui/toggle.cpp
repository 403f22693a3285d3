/*
 * Keeps the switch's state, its graphic and its bound operations in step.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/binding.h"
#include "platform/scene/engine.h"

namespace ideora {

void Toggle::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("isOn", isOn_);
  v.Field("onValueChanged", onValueChanged);
  v.Field("graphic", graphic);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Iterates over a copy, because a bound operation may change onValueChanged. The state is
  // already set, so an operation that sets the same value returns at once.
  const std::vector<Binding> calls = onValueChanged;
  Engine& e = engine();
  for (const Binding& binding : calls) e.Guard(*this, [&] { InvokeBoolBinding(binding, on, e.log()); });
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetActive(isOn_);
}

}  // namespace ideora
