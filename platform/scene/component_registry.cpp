/*
 * Looks up component factories and scene needs by type name, in maps whose transparent comparison
 * takes a string_view without building a string.
 */
#include "platform/scene/component_registry.h"

namespace ideora {

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

// Repeated calls for one type append, duplicates included; neither name is checked against the
// factories.
ComponentRegistry& ComponentRegistry::NeedInScene(std::string_view type, std::string_view needed) {
  needs_[std::string(type)].emplace_back(needed);
  return *this;
}

const std::vector<std::string>& ComponentRegistry::NeedsOf(std::string_view type) const {
  // Static, so the returned reference stays valid.
  static const std::vector<std::string> kNone;
  auto it = needs_.find(type);
  return it == needs_.end() ? kNone : it->second;
}

}  // namespace ideora
