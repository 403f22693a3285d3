/*
 * Copies fields by visiting the same declaration twice: Collect appends each source value to a
 * list, and Apply takes them back in that order for the destination. Names are ignored and
 * position alone pairs the fields, so both components must declare the same types in the same
 * order. References are kept as target objects and go through the remap before they are bound.
 */
#include "platform/scene/field_copy.h"

#include <variant>

#include "platform/scene/game_object.h"

namespace ideora {
namespace {

// A reference reduced to its target, in a type of its own so the variant can tell it from plain
// values. It does not own the object, which must live until the copy is done.
struct RefValue {
  GameObject* object;
};
using Value = std::variant<bool, std::int32_t, float, std::string, Vec2, Vec3, Color, LayerMask,
                           ResourceRef, std::vector<std::string>, std::vector<std::int32_t>,
                           std::vector<Vec2>, Paths, RefValue, std::vector<Binding>>;

// Method and BoolMethod keep their empty defaults, so operations take no slot in the list and the
// destination keeps its own.
class Collect final : public FieldVisitor {
 public:
  std::vector<Value> values;
  void Field(std::string_view, bool& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::int32_t& v) override { values.emplace_back(v); }
  void Field(std::string_view, float& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::string& v) override { values.emplace_back(v); }
  void Field(std::string_view, Vec2& v) override { values.emplace_back(v); }
  void Field(std::string_view, Vec3& v) override { values.emplace_back(v); }
  void Field(std::string_view, Color& v) override { values.emplace_back(v); }
  void Field(std::string_view, LayerMask& v) override { values.emplace_back(v); }
  void Field(std::string_view, ResourceRef& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<std::int32_t>& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<Vec2>& v) override { values.emplace_back(v); }
  void Field(std::string_view, Paths& v) override { values.emplace_back(v); }
  void Field(std::string_view, RefBase& v) override { values.emplace_back(RefValue{v.TargetObject()}); }
  void Field(std::string_view, std::vector<Binding>& v) override { values.emplace_back(v); }
  // An enumeration travels as its raw index, sharing the integer alternative: index 2 is stored as
  // 2 and written back as 2, without using the names.
  void EnumField(std::string_view, std::int32_t& v, std::initializer_list<std::string_view>) override {
    values.emplace_back(v);
  }
};

class Apply final : public FieldVisitor {
 public:
  Apply(std::vector<Value>& values, const ObjectRemap& remap) : values_(values), remap_(remap) {}
  void Field(std::string_view, bool& v) override { Take(v); }
  void Field(std::string_view, std::int32_t& v) override { Take(v); }
  void Field(std::string_view, float& v) override { Take(v); }
  void Field(std::string_view, std::string& v) override { Take(v); }
  void Field(std::string_view, Vec2& v) override { Take(v); }
  void Field(std::string_view, Vec3& v) override { Take(v); }
  void Field(std::string_view, Color& v) override { Take(v); }
  void Field(std::string_view, LayerMask& v) override { Take(v); }
  void Field(std::string_view, ResourceRef& v) override { Take(v); }
  void Field(std::string_view, std::vector<std::string>& v) override { Take(v); }
  void Field(std::string_view, std::vector<std::int32_t>& v) override { Take(v); }
  void Field(std::string_view, std::vector<Vec2>& v) override { Take(v); }
  void Field(std::string_view, Paths& v) override { Take(v); }
  void Field(std::string_view, RefBase& v) override {
    RefValue r{};
    Take(r);
    // An empty reference stays empty and is not passed to the remap.
    v.BindTo(r.object ? remap_(r.object) : nullptr);
  }
  void Field(std::string_view, std::vector<Binding>& v) override {
    Take(v);
    // The copied bindings still point at the source's targets, so each is redirected here. If the
    // remap gives B for A, a binding to A ends up on B with its component and method names
    // unchanged.
    for (auto& b : v) b.target = b.target ? remap_(b.target.get()) : nullptr;
  }
  void EnumField(std::string_view, std::int32_t& v, std::initializer_list<std::string_view>) override {
    Take(v);
  }

 private:
  template <class T>
  void Take(T& out) {
    // The stored type must be exactly T, or std::get throws. The index is not range-checked, so
    // the destination must not visit more fields than the source. For a bool followed by a float,
    // slot 0 fills the bool and slot 1 the float.
    out = std::get<T>(values_[next_++]);
  }
  std::vector<Value>& values_;
  const ObjectRemap& remap_;
  size_t next_ = 0;
};

}  // namespace

void CopyFields(Component& from, Component& to, const ObjectRemap& remap) {
  Collect collect;
  from.Fields(collect);
  Apply apply(collect.values, remap);
  to.Fields(apply);
}

}  // namespace ideora
