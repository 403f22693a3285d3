#pragma once
// A trigger area that fails the level when the protagonist, a collider
// tagged "Mouse", enters it. Once the level is over, solved or failed, it
// ignores every entry.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Boundary final : public ComponentOf<Boundary> {
 public:
  static constexpr const char* kTypeName = "Boundary";

  void Fields(FieldVisitor& v) override;
  void OnTriggerEnter2D(Collider2D& other) override;

  Ref<GameObject> Msg_Fail;  // the fail panel, hidden until the level fails
  Ref<GameObject> Mouse;     // authored, unused: the failure finds "Mouse" by name
};

}  // namespace ideora
