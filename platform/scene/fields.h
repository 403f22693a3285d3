#pragma once
// Each component declares its fields once, by visiting them:
//
//   void Fields(FieldVisitor& v) override {
//     v.Field("mass", mass);
//     v.Field("Title", Title);   // a Ref<Text>
//   }
//
// The same list serves scene loading, cloning (Instantiate) and inspection.
// Public operations that buttons may call are declared alongside with
// v.Method("NextLevel", [this] { NextLevel(); }), and those that take a
// toggle's new state with v.BoolMethod("SetSound", [this](bool on) { ... }).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/ref.h"

namespace ideora {

// A named resource (sprite, sound, physics material) looked up by the engine's
// resource store when the scene loads; `name` empty means "none".
struct ResourceRef {
  std::string name;
  friend bool operator==(const ResourceRef&, const ResourceRef&) = default;
};

// A set of layers, one bit per layer index.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  friend bool operator==(LayerMask, LayerMask) = default;
};

// A call bound in the scene file: the component of type `component` on
// `target`, operation `method`. Buttons and toggles hold these.
struct Binding {
  Ref<GameObject> target;
  std::string component;
  std::string method;
};

using Paths = std::vector<std::vector<Vec2>>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::int32_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vec2& value) = 0;
  virtual void Field(std::string_view name, Vec3& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, LayerMask& value) = 0;
  virtual void Field(std::string_view name, ResourceRef& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::int32_t>& value) = 0;
  virtual void Field(std::string_view name, std::vector<Vec2>& value) = 0;
  virtual void Field(std::string_view name, Paths& value) = 0;
  virtual void Field(std::string_view name, RefBase& value) = 0;
  virtual void Field(std::string_view name, std::vector<Binding>& value) = 0;
  // An enumeration stored as its index into `names` (scene files use the names).
  virtual void EnumField(std::string_view name, std::int32_t& value,
                         std::initializer_list<std::string_view> names) = 0;
  // A public operation without arguments, callable from bindings.
  virtual void Method(std::string_view /*name*/, const std::function<void()>& /*call*/) {}
  // A public operation taking one bool (a toggle's new state), callable from bindings.
  virtual void BoolMethod(std::string_view /*name*/, const std::function<void(bool)>& /*call*/) {}

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, std::initializer_list<std::string_view> names) {
    auto raw = static_cast<std::int32_t>(value);
    EnumField(name, raw, names);
    value = static_cast<E>(raw);
  }
};

}  // namespace ideora
