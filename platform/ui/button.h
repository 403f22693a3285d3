#pragma once
// Calls its bound operations when tapped.
#include <vector>

#include "platform/ui/selectable.h"

namespace ideora {

class Button final : public Selectable {
 public:
  static constexpr const char* kTypeName = "Button";
  const char* TypeName() const override { return kTypeName; }

  void Fields(FieldVisitor& v) override;
  // Every binding of onClick, in order; one that fails is logged and the rest still run.
  void Click() override;

  std::vector<Binding> onClick;
};

}  // namespace ideora
