/*
 * Turns a binding into a call. The binding's target gives a component by type name, a MethodLookup
 * goes through that component's Fields, and the visitor keeps the callable declared under the
 * wanted name. No table of operations is kept: each call walks the declaration again, so a lost
 * target or an undeclared name shows up at call time and is logged.
 */
#include "platform/scene/binding.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace ideora {
namespace {

// Visits only the declared operations.
class MethodLookup final : public FieldVisitor {
 public:
  explicit MethodLookup(std::string_view wanted) : wanted_(wanted) {}
  std::function<void()> found;
  std::function<void(bool)> foundBool;
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::int32_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vec2&) override {}
  void Field(std::string_view, Vec3&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, LayerMask&) override {}
  void Field(std::string_view, ResourceRef&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}
  void Field(std::string_view, std::vector<std::int32_t>&) override {}
  void Field(std::string_view, std::vector<Vec2>&) override {}
  void Field(std::string_view, Paths&) override {}
  void Field(std::string_view, RefBase&) override {}
  void Field(std::string_view, std::vector<Binding>&) override {}
  void EnumField(std::string_view, std::int32_t&, std::initializer_list<std::string_view>) override {}
  void Method(std::string_view name, const std::function<void()>& call) override {
    // The first declaration of a name wins and later duplicates are ignored. The callable is
    // copied because the reference may be to a temporary that ends with this visit.
    if (!found && name == wanted_) found = call;
  }
  void BoolMethod(std::string_view name, const std::function<void(bool)>& call) override {
    if (!foundBool && name == wanted_) foundBool = call;
  }

 private:
  // A view, not a copy: the name must outlive the lookup.
  std::string_view wanted_;
};

}  // namespace

std::function<void()> FindMethod(Component& component, std::string_view name) {
  MethodLookup lookup(name);
  component.Fields(lookup);
  return lookup.found;
}

// Accepts either kind, so a name declared only with BoolMethod gives true here although FindMethod
// returns null for it.
bool HasOperation(Component& component, std::string_view name) {
  MethodLookup lookup(name);
  component.Fields(lookup);
  return lookup.found || lookup.foundBool;
}

namespace {

Component* BoundComponent(const Binding& binding) {
  GameObject* target = binding.target.get();
  return target ? target->GetComponentByTypeName(binding.component) : nullptr;
}

bool ReportMissing(const Binding& binding, Log& log) {
  log.Error("binding " + binding.component + "." + binding.method + " has no target");
  return false;
}

}  // namespace

bool InvokeBinding(const Binding& binding, Log& log) {
  Component* component = BoundComponent(binding);
  // A null component gives an empty function, so a lost target and an undeclared operation end in
  // the same report.
  std::function<void()> call = component ? FindMethod(*component, binding.method) : nullptr;
  if (!call) return ReportMissing(binding, log);
  call();
  return true;
}

bool InvokeBoolBinding(const Binding& binding, bool value, Log& log) {
  Component* component = BoundComponent(binding);
  if (!component) return ReportMissing(binding, log);
  MethodLookup lookup(binding.method);
  component->Fields(lookup);
  // If both kinds are declared under one name, the bool form wins and the value is passed on.
  if (lookup.foundBool) {
    lookup.foundBool(value);
  } else if (lookup.found) {
    lookup.found();
  } else {
    return ReportMissing(binding, log);
  }
  return true;
}

}  // namespace ideora
