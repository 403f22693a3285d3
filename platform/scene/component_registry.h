#pragma once
// Component types by name, for scene files and cloning. Types are added
// explicitly in one registration function per layer (see register_*.cpp),
// never by static self-registration, which a static library's linker drops.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace ideora {

class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;

  template <class T>
  ComponentRegistry& Add() {
    factories_[T::kTypeName] = [] { return std::make_shared<T>(); };
    return *this;
  }
  std::shared_ptr<Component> Create(std::string_view typeName) const;
  bool Has(std::string_view typeName) const;

  // Scenes holding a `type` component need a `needed` component on an object
  // that wakes with them or survives from the scene before; a scene file
  // without one is refused rather than run into a missing collaborator.
  ComponentRegistry& NeedInScene(std::string_view type, std::string_view needed);
  const std::vector<std::string>& NeedsOf(std::string_view type) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::vector<std::string>, std::less<>> needs_;
};

}  // namespace ideora
