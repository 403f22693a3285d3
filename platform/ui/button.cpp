#include "platform/ui/button.h"

#include "platform/scene/binding.h"
#include "platform/scene/engine.h"

namespace ideora {

void Button::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("onClick", onClick);
}

void Button::Click() {
  // A copy: an operation may change this button's bindings.
  const std::vector<Binding> calls = onClick;
  Engine& e = engine();
  for (const Binding& binding : calls) e.Guard(*this, [&] { InvokeBinding(binding, e.log()); });
}

}  // namespace ideora
