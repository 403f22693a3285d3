/*
 * Turns scene JSON into linked game objects in two stages. Parsing checks the text, limits its
 * depth and size, and merges prefabs into the nodes, so that building sees plain nodes only.
 * SceneBuilder then works through a queue, parents before children, and lets each component read
 * its own fields through FieldsFromJson. References and bindings are only noted on the way and
 * resolved after the last object is built, since they may point at objects further on. Errors
 * travel as text, empty meaning success, and the first one ends the work.
 */
#include "platform/scene/scene_loader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "platform/core/quote_input.h"
#include "platform/files/file_ops.h"
#include "platform/scene/binding.h"
#include "platform/scene/scene.h"

namespace ideora {

using nlohmann::json;

// The label in file starts each later build error. The nodes in objects must stay in place and
// unchanged while a builder holds them, because its queue points into them.
struct ParsedScene {
  std::string file;
  json objects;  // array of object nodes, prefabs merged
};

// Defined here, where ParsedScene is a complete type, so code that merely holds the pointer needs
// neither the struct nor the JSON library.
void ParsedSceneDeleter::operator()(ParsedScene* p) const { delete p; }

namespace {

// Also what ends a prefab that includes itself, directly or through its children; see
// ExpandPrefabs.
constexpr int kMaxPrefabDepth = 8;
// Prefab merging, copies and transforms recurse through nested values and
// objects, so hostile depth would exhaust the stack; the shipped scenes nest
// 14 values and 5 objects deep.
constexpr int kMaxNesting = 64;
// Root objects count as depth 0, so depths 0 to 24 pass and an object at 25 is refused.
constexpr int kMaxObjectDepth = 24;
// Objects one file may make, prefabs and their nesting expanded. The largest
// shipped scene (Start, with its 40 level buttons) makes 222; a prefab of
// 10 000 bodies crashed the broad phase and 2 000 took minutes to step.
constexpr int kMaxObjects = 1000;

const char* const kOutOfFloatRange = "number out of range for a float";

// The name a node gives itself, for errors about it.
std::string NameOf(const json& node) {
  // Accepts a node of the wrong shape, since it is called to describe nodes that have just been
  // found faulty.
  if (node.is_object()) {
    const auto it = node.find("name");
    if (it != node.end() && it->is_string()) return it->get<std::string>();
  }
  return "?";
}

// Finds, without recursing, a value nested deeper than kMaxNesting and names
// the nearest object around it and the field it sits in.
std::string NestingError(const json& root) {
  // Holds pointers into the tree being searched, so the tree must not change during the search.
  struct Item {
    const json* value;
    int depth;
    const json* object;       // nearest node with a name
    const std::string* field;  // key it sits under
  };
  // Static because items keep its address; it stands for the field until a key has been passed.
  static const std::string kNoField = "?";
  std::vector<Item> stack{{&root, 0, &root, &kNoField}};
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    // Depth counts from the root at 0: a list or object at depth 65 is refused, while a number or
    // string there passes, as nothing nests inside it.
    if (item.depth > kMaxNesting && item.value->is_structured()) {
      return "object " + QuoteInput(NameOf(*item.object)) + ": field " + QuoteInput(*item.field) +
             ": nested deeper than " + std::to_string(kMaxNesting) + " levels";
    }
    if (item.value->is_object()) {
      // A value without a name of its own, such as a component, passes on the named node around
      // it, so the error can name an object the reader will find.
      const json* object = NameOf(*item.value) != "?" ? item.value : item.object;
      for (auto it = item.value->begin(); it != item.value->end(); ++it)
        stack.push_back({&*it, item.depth + 1, object, &it.key()});
    } else if (item.value->is_array()) {
      // Elements keep the key of their list, as they have none themselves.
      for (const json& element : *item.value) stack.push_back({&element, item.depth + 1, item.object, item.field});
    }
  }
  return "";
}

// A JSON number as a float: "" or why not. 1e39 would become infinity.
const char* ToFloat(const json& j, float& out) {
  if (!j.is_number()) return "expected a number";
  const double d = j.get<double>();
  // Checked as a double, before the cast, because converting a value beyond the float range is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return kOutOfFloatRange;
  out = static_cast<float>(d);
  return "";
}

// A list of `min` to `max` numbers, each a float: "" or why not.
const char* ToFloats(const json& j, size_t min, size_t max, float* out, const char* expected) {
  // `out` needs room for `max` values. Places the list does not reach keep what the caller put
  // there, so [2, 3] read into {1, 1, 1} gives {2, 3, 1}. After an error `out` may be partly
  // written.
  if (!j.is_array() || j.size() < min || j.size() > max) return expected;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return expected;
    // The first character tells success from failure: the empty string begins with the terminating
    // zero. Other callers test `*why` in the same way.
    if (*ToFloat(j[i], out[i])) return kOutOfFloatRange;
  }
  return "";
}

// Scene and prefab files; the largest the game ships is 35 KB.
constexpr std::size_t kLargestSceneFile = 4u << 20;

bool ReadText(const std::string& path, std::string& out, std::string& why) {
  auto text = ReadRegularTextFile(path, kLargestSceneFile, why);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// Prefab names are plain file names: nothing in a scene file may reach
// outside the prefab folder.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 100) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
  return true;
}

// Declared ahead because the two merges call each other: a node merges its child list, and each
// matching child is again a node.
json MergeNodes(const json& base, const json& over);

json MergeList(const json& base, const json& over, const char* key) {
  // Both are lists: MergeNodes merges only then.
  json out = base;
  // An item changes the first entry with the same key value and is otherwise appended, so the
  // prefab's order stays and additions come last. Children [A, B] overridden by [B, C] become [A,
  // B, C], with B merged.
  for (const auto& item : over) {
    bool merged = false;
    for (auto& existing : out) {
      if (existing.is_object() && item.is_object() && existing.contains(key) && item.contains(key) &&
          existing[key] == item[key]) {
        // Component fields are replaced whole, one level deep: {type: T, a: 1, b: 2} overridden by
        // {type: T, b: 3} gives a = 1, b = 3. MergeNodes would treat a component field named
        // "children" or "components" as a list of nodes to merge.
        existing = std::string(key) == "type" ? [&] {
          json m = existing;
          for (auto& [k, v] : item.items()) m[k] = v;
          return m;
        }() : MergeNodes(existing, item);
        merged = true;
        break;
      }
    }
    if (!merged) out.push_back(item);
  }
  return out;
}

// Instance keys override the prefab's; components merge by type, children by name.
json MergeNodes(const json& base, const json& over) {
  json out = base;
  for (auto& [key, value] : over.items()) {
    // Without a list on both sides the instance's value replaces the prefab's. A value of the
    // wrong type therefore survives the merge and is reported by later checks.
    const bool lists = out.contains(key) && out[key].is_array() && value.is_array();
    if (key == "components" && lists) out[key] = MergeList(out[key], value, "type");
    else if (key == "children" && lists) out[key] = MergeList(out[key], value, "name");
    else out[key] = value;
  }
  return out;
}

// `made` counts the objects the file makes so far, this one included.
bool ExpandPrefabs(json& node, const std::string& assetsDir, int depth, int objectDepth, int& made,
                   std::string& error) {
  if (!node.is_object()) {
    error = "an object node must be a JSON object";
    return false;
  }
  // Shared by reference across the whole file, so a small prefab used many times counts each time.
  // Exactly kMaxObjects objects still pass.
  if (++made > kMaxObjects) {
    error = "the file makes more than " + std::to_string(kMaxObjects) + " objects, prefabs counted";
    return false;
  }
  if (objectDepth > kMaxObjectDepth) {
    error = "field 'children': objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels";
    return false;
  }
  // A loop, not a single step, because the prefab just merged in may itself be based on another
  // prefab.
  while (node.contains("prefab")) {
    // A prefab that names itself is expanded at depths 0 to 8, nine times, and refused at depth 9.
    if (depth > kMaxPrefabDepth) {
      error = "prefabs nest too deeply";
      return false;
    }
    if (!node["prefab"].is_string() || !IsPlainName(node["prefab"].get<std::string>())) {
      error = "prefab must be a plain name";
      return false;
    }
    const std::string name = node["prefab"].get<std::string>();
    const std::string path = assetsDir + "/scenes/prefabs/" + name + ".json";
    std::string text;
    std::string why;
    if (!ReadText(path, text, why)) {
      error = "prefab '" + name + "' cannot be read (" + why + ")";
      return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    json base = json::parse(text, nullptr, false);
    if (base.is_discarded() || !base.is_object()) {
      error = "prefab '" + name + "' is not a JSON object";
      return false;
    }
    // Each prefab is a file of its own, so the check made on the scene does not cover it. It must
    // come before MergeNodes, which recurses through the values.
    if (const std::string deep = NestingError(base); !deep.empty()) {
      error = "prefab '" + name + "': " + deep;
      return false;
    }
    // The instance's own "prefab" key is removed so that it cannot override the base's. If the
    // base has one, it survives the merge and the loop runs again, with the outermost values still
    // winning.
    json over = node;
    over.erase("prefab");
    node = MergeNodes(base, over);
    ++depth;
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) {
      error = "children must be an array";
      return false;
    }
    // Children expand after the merge, so overrides to a child that is itself a prefab instance
    // are already in its node. They inherit the depth reached here, which also bounds a prefab
    // that contains itself as a child.
    for (auto& child : node["children"])
      if (!ExpandPrefabs(child, assetsDir, depth, objectDepth + 1, made, error)) return false;
  }
  return true;
}

ParsedScenePtr ParseJson(std::string_view text, const std::string& label, const std::string& assetsDir,
                         std::string& error) {
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = label + ": not valid JSON";
    return nullptr;
  }
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
    error = label + ": expected an object with an \"objects\" array";
    return nullptr;
  }
  // Refusing unknown keys makes a misspelt one an error instead of data that is silently ignored.
  for (auto& [key, value] : root.items()) {
    if (key != "objects") {
      error = label + ": unknown key " + QuoteInput(key);
      return nullptr;
    }
  }
  // Has to come before ExpandPrefabs, whose merges and copies recurse through the values.
  if (const std::string deep = NestingError(root); !deep.empty()) {
    error = label + ": " + deep;
    return nullptr;
  }
  // One counter for all root objects: the limit applies to the file, not to each root.
  int made = 0;
  for (auto& node : root["objects"]) {
    std::string why;
    if (!ExpandPrefabs(node, assetsDir, 0, 0, made, why)) {
      error = label + ": object " + QuoteInput(NameOf(node)) + ": " + why;
      return nullptr;
    }
  }
  ParsedScenePtr parsed(new ParsedScene{label, std::move(root["objects"])});
  return parsed;
}

// ---- reading component fields -------------------------------------------

struct PendingRef {
  // Points at the field inside a built component, so that component must stay alive and in place
  // until ResolveAll has run.
  RefBase* ref;
  std::string path;
  GameObject* owner;
  std::string where;  // object path and field, for errors
};
struct PendingBinding {
  // Points at an element of the component's vector, which must not be resized before ResolveAll.
  Binding* binding;
  std::string path;
  GameObject* owner;
  std::string where;
};

// Hands a component's fields their values from one JSON object. The component calls Field or
// EnumField with each name and a reference to its member, and Read does the lookup and keeps the
// first error. BuildOne makes a new reader for each component.
class FieldsFromJson final : public FieldVisitor {
 public:
  FieldsFromJson(const json& source, const ProjectSettings& project, GameObject& owner,
                 std::vector<PendingRef>& refs, std::vector<PendingBinding>& bindings)
      : source_(source), project_(project), owner_(owner), refs_(refs), bindings_(bindings) {}

  std::string error;    // first problem: "field 'x': why"
  // The names the component asked for; BuildOne compares the JSON keys with them to find unknown
  // fields.
  std::set<std::string, std::less<>> seen;

  void Field(std::string_view name, bool& v) override {
    // The comma expression assigns the value and then yields "", the sign of success. The string
    // overloads use the same form.
    Read(name, [&](const json& j) { return j.is_boolean() ? (v = j.get<bool>(), "") : "expected true or false"; });
  }
  void Field(std::string_view name, std::int32_t& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_number_integer()) return "expected an integer";
      const auto x = j.get<long long>();
      if (x < INT32_MIN || x > INT32_MAX) return "integer out of range";
      v = static_cast<std::int32_t>(x);
      return "";
    });
  }
  void Field(std::string_view name, float& v) override {
    Read(name, [&](const json& j) { return ToFloat(j, v); });
  }
  void Field(std::string_view name, std::string& v) override {
    Read(name, [&](const json& j) { return j.is_string() ? (v = j.get<std::string>(), "") : "expected a string"; });
  }
  void Field(std::string_view name, Vec2& v) override {
    Read(name, [&](const json& j) { return ToVec2(j, v); });
  }
  void Field(std::string_view name, Vec3& v) override {
    Read(name, [&](const json& j) -> const char* {
      // With two numbers z stays 0, so [1, 2] is read as (1, 2, 0).
      float xyz[3] = {0, 0, 0};
      if (const char* why = ToFloats(j, 2, 3, xyz, "expected [x, y] or [x, y, z]"); *why) return why;
      v = {xyz[0], xyz[1], xyz[2]};
      return "";
    });
  }
  void Field(std::string_view name, Color& v) override {
    Read(name, [&](const json& j) { return ToColor(j, v); });
  }
  void Field(std::string_view name, LayerMask& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (j.is_string() && j.get<std::string>() == "Everything") { v.bits = ~0u; return ""; }
      if (j.is_string() && j.get<std::string>() == "Nothing") { v.bits = 0; return ""; }
      if (!j.is_array()) return "expected a list of layer names";
      // A list replaces the component's default mask and does not add to it. Layers with indices 0
      // and 3 give bits 1 | 8 = 9, and an empty list gives the same as "Nothing".
      v.bits = 0;
      for (const auto& layer : j) {
        const int index = layer.is_string() ? project_.LayerIndex(layer.get<std::string>()) : -1;
        if (index < 0) return "unknown layer";
        v.bits |= 1u << index;
      }
      return "";
    });
  }
  void Field(std::string_view name, ResourceRef& v) override {
    Read(name, [&](const json& j) -> const char* {
      // Null means no resource. A name is stored as written; whether the resource exists is not
      // checked here.
      if (j.is_null()) { v.name.clear(); return ""; }
      return j.is_string() ? (v.name = j.get<std::string>(), "") : "expected a resource name";
    });
  }
  void Field(std::string_view name, std::vector<std::string>& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_array()) return "expected a list of strings";
      // Collected apart and moved in at the end, so a bad element leaves the component's own list
      // as it was.
      std::vector<std::string> out;
      for (const auto& s : j) {
        if (!s.is_string()) return "expected a list of strings";
        out.push_back(s.get<std::string>());
      }
      v = std::move(out);
      return "";
    });
  }
  void Field(std::string_view name, std::vector<std::int32_t>& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_array()) return "expected a list of integers";
      std::vector<std::int32_t> out;
      for (const auto& s : j) {
        if (!s.is_number_integer()) return "expected a list of integers";
        // Numbers stored as unsigned are compared as unsigned: 18446744073709551615 read as a
        // signed 64-bit value could pass as -1.
        if (s.is_number_unsigned() ? s.get<std::uint64_t>() > INT32_MAX
                                   : s.get<std::int64_t>() < INT32_MIN || s.get<std::int64_t>() > INT32_MAX)
          return "integer out of range";
        out.push_back(s.get<std::int32_t>());
      }
      v = std::move(out);
      return "";
    });
  }
  void Field(std::string_view name, std::vector<Vec2>& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_array()) return "expected a list of [x, y]";
      return ToPoints(j, v);
    });
  }
  void Field(std::string_view name, Paths& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_array()) return "expected a list of paths";
      Paths out;
      for (const auto& p : j) {
        std::vector<Vec2> path;
        if (!p.is_array()) return "expected a list of paths, each a list of [x, y]";
        if (const char* why = ToPoints(p, path); *why) return why;
        out.push_back(std::move(path));
      }
      v = std::move(out);
      return "";
    });
  }
  void Field(std::string_view name, RefBase& v) override {
    Read(name, [&](const json& j) -> const char* {
      // Null clears the reference at once and queues nothing, so ResolveAll does not look for a
      // target.
      if (j.is_null()) { v.Reset(); return ""; }
      if (!j.is_string()) return "expected an object path or null";
      // The target may not be built yet, so only the path is kept; the owner is needed for paths
      // that start with "./".
      refs_.push_back({&v, j.get<std::string>(), &owner_, std::string(name)});
      return "";
    });
  }
  void Field(std::string_view name, std::vector<Binding>& v) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_array()) return "expected a list of {target, component, method}";
      v.clear();
      // Sized in full before any address is taken: growing the vector element by element could
      // move the bindings that bindings_ already points at.
      v.resize(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        const json& b = j[i];
        if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("method") ||
            !b["method"].is_string() || !b.contains("component") || !b["component"].is_string())
          return "expected a list of {target, component, method}";
        v[i].component = b["component"].get<std::string>();
        v[i].method = b["method"].get<std::string>();
        bindings_.push_back({&v[i], b["target"].get<std::string>(), &owner_, std::string(name)});
      }
      return "";
    });
  }
  void EnumField(std::string_view name, std::int32_t& v, std::initializer_list<std::string_view> names) override {
    Read(name, [&](const json& j) -> const char* {
      if (!j.is_string()) return "expected one of the enumeration's names";
      // The value stored is the name's position in the list, so the component must pass the names
      // in the order of its enumerators, counted from 0. With {"A", "B", "C"}, "C" stores 2.
      std::int32_t i = 0;
      for (std::string_view n : names) {
        if (n == j.get<std::string>()) { v = i; return ""; }
        ++i;
      }
      return "unknown enumeration value";
    });
  }

 private:
  template <class Fn>
  void Read(std::string_view name, Fn&& fn) {
    // Noted before anything else, so a field counts as known even when it is absent or an earlier
    // one has failed.
    seen.emplace(name);
    if (!error.empty()) return;
    auto it = source_.find(name);
    // A field missing from the JSON keeps the value the component was created with.
    if (it == source_.end()) return;
    // Copied to a string, so that either result of the callback, "" or a reason, can be tested
    // with empty().
    const std::string why = fn(*it);
    if (!why.empty()) error = "field '" + std::string(name) + "': " + why;
  }
  static const char* ToVec2(const json& j, Vec2& v) {
    float xy[2];
    if (const char* why = ToFloats(j, 2, 2, xy, "expected [x, y]"); *why) return why;
    v = {xy[0], xy[1]};
    return "";
  }
  static const char* ToPoints(const json& j, std::vector<Vec2>& out) {
    // Filled apart, so `out` changes only when every point is valid; an empty list gives an empty
    // result.
    std::vector<Vec2> points;
    for (const auto& p : j) {
      Vec2 v;
      if (const char* why = ToVec2(p, v); *why) return why;
      points.push_back(v);
    }
    out = std::move(points);
    return "";
  }
  static const char* ToColor(const json& j, Color& c) {
    const char* expected = "expected [r, g, b(, a)] or \"#rrggbb(aa)\"";
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      // Seven characters are # and three pairs of digits; nine add a pair for alpha.
      if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return expected;
      for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return expected;
      // All digits were checked above, so stoi cannot throw. "#ff8000" gives 255 / 255 = 1, 128 /
      // 255 = about 0.502 and 0, with alpha 1.
      auto channel = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
      c = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
      return "";
    }
    // Alpha starts at 1, so a list of three is opaque. List values are taken as they stand, not
    // divided by 255.
    float rgba[4] = {0, 0, 0, 1};
    if (const char* why = ToFloats(j, 3, 4, rgba, expected); *why) return why;
    c = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return "";
  }

  const json& source_;
  const ProjectSettings& project_;
  GameObject& owner_;
  std::vector<PendingRef>& refs_;
  std::vector<PendingBinding>& bindings_;
};

// The keys BuildOne accepts on an object. "prefab" is not among them because ExpandPrefabs has
// removed it by then; "note" is accepted but not read.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",        "layer",    "active",
                                                        "template", "position", "rotation", "scale",
                                                        "components", "children", "note"};

// Walks up through the parents and puts each name in front, as in "Canvas/Panel/Title". The object
// must already have its parent for the path to be complete.
std::string ObjectPath(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

}  // namespace

ParsedScenePtr ParseSceneFile(const std::string& path, const std::string& assetsDir, std::string& error) {
  std::string text;
  std::string why;
  if (!ReadText(path, text, why)) {
    error = path + ": cannot be read (" + why + ")";
    return nullptr;
  }
  return ParseJson(text, path, assetsDir, error);
}

ParsedScenePtr ParseSceneText(std::string_view json, const std::string& fileLabel, const std::string& assetsDir,
                              std::string& error) {
  return ParseJson(json, fileLabel, assetsDir, error);
}

// ---- building ------------------------------------------------------------

struct SceneBuilder::Impl {
  // The builder's working state between steps. The scene, registry and project are held by
  // reference and must outlive it; parsed is kept because the queue points into its nodes.
  Scene& scene;
  const ComponentRegistry& registry;
  const ProjectSettings& project;
  ParsedScenePtr parsed;
  // One node still to be built. The parent pointer is valid because `built` holds each parent
  // before its children are queued.
  struct Work {
    const json* node;
    GameObject* parent;
    bool isTemplate;
  };
  // Entries are not removed; `next` marks how far the work has come. New children go to the end,
  // so objects are built level by level and a parent comes before its children.
  std::vector<Work> queue;
  size_t next = 0;
  std::vector<std::shared_ptr<GameObject>> built;
  std::vector<PendingRef> refs;
  std::vector<PendingBinding> bindings;
  // Filled by ResolveAll, once every object has its final path.
  std::unordered_map<std::string, GameObject*> byPath;
  bool resolved = false;

  std::string Fail(const std::string& object, const std::string& why) const {
    return parsed->file + ": object " + QuoteInput(object) + ": " + why;
  }

  // Builds one object with its components and queues its children. Returns "" or the error text;
  // after an error the object may be half filled and the whole build is given up.
  std::string BuildOne(const Work& work) {
    const json& node = *work.node;
    if (!node.contains("name") || !node["name"].is_string()) return Fail("?", "field 'name': expected a string");
    auto object = std::make_shared<GameObject>(scene, node["name"].get<std::string>());
    // Attached first, so that ObjectPath on the next line gives the full path for errors.
    if (work.parent) object->transform().SetParent(&work.parent->transform());
    const std::string path = ObjectPath(*object);
    built.push_back(object);  // owned from here, so errors below leave nothing dangling

    for (auto& [key, value] : node.items())
      if (!kObjectKeys.contains(key)) return Fail(path, "unknown field " + QuoteInput(key));
    // Reading a tag, layer or flag of the wrong type throws and is turned into an error below.
    // Positions, rotations and scales go through ToFloat and ToFloats, which return a reason
    // instead.
    try {
      if (node.contains("tag")) {
        const std::string tag = node["tag"].get<std::string>();
        if (!project.HasTag(tag)) return Fail(path, "field 'tag': unknown tag " + QuoteInput(tag));
        object->SetTag(tag);
      }
      if (node.contains("layer")) {
        const int layer = project.LayerIndex(node["layer"].get<std::string>());
        if (layer < 0) return Fail(path, "field 'layer': unknown layer");
        // Only the layer changes here; the other two arguments pass the current state back in.
        object->InitLoaded(layer, object->activeSelf(), object->isTemplate());
      }
      // The template mark is inherited: below a template an object stays one even if its own node
      // says false. Without an "active" key the object is active.
      object->InitLoaded(object->layer(), node.value("active", true), work.isTemplate || node.value("template", false));
      if (node.contains("position")) {
        float p[3] = {0, 0, 0};
        if (const char* why = ToFloats(node["position"], 2, 3, p, "expected [x, y(, z)]"); *why)
          return Fail(path, std::string("field 'position': ") + why);
        object->transform().SetLocalPosition({p[0], p[1], p[2]});
      }
      if (node.contains("rotation")) {
        float degrees = 0;
        if (const char* why = ToFloat(node["rotation"], degrees); *why)
          return Fail(path, std::string("field 'rotation': ") + why);
        // Files give the angle in degrees, the transform is handed radians.
        object->transform().SetLocalRotation(degrees * kDegToRad);
      }
      if (node.contains("scale")) {
        const json& s = node["scale"];
        // A single number scales x and y alike and leaves z at 1: 2 becomes (2, 2, 1). A pair also
        // keeps z = 1.
        float xyz[3] = {1, 1, 1};
        const char* why = s.is_number() ? ToFloat(s, xyz[0])
                                        : ToFloats(s, 2, 3, xyz, "expected a number or [x, y(, z)]");
        if (*why) return Fail(path, std::string("field 'scale': ") + why);
        if (s.is_number()) xyz[1] = xyz[0];
        object->transform().SetLocalScale({xyz[0], xyz[1], xyz[2]});
      }
    } catch (const json::exception&) {
      return Fail(path, "an object field has the wrong type");
    }

    if (node.contains("components")) {
      if (!node["components"].is_array()) return Fail(path, "field 'components': expected a list");
      for (const json& c : node["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          return Fail(path, "field 'components': each needs a \"type\"");
        const std::string type = c["type"].get<std::string>();
        auto component = registry.Create(type);
        if (!component) return Fail(path, "unknown component " + QuoteInput(type));
        object->Attach(component);  // not live yet: nothing wakes
        // The reader lasts for this component only, but the refs and bindings it adds go to the
        // builder's lists and wait there for ResolveAll.
        FieldsFromJson reader(c, project, *object, refs, bindings);
        component->Fields(reader);
        if (!reader.error.empty()) return Fail(path, type + " " + reader.error);
        // Possible only after Fields has run, since the names a component knows are those it asked
        // the reader for.
        for (auto& [key, value] : c.items())
          if (key != "type" && !reader.seen.contains(key))
            return Fail(path, type + " unknown field " + QuoteInput(key));
      }
    }
    if (node.contains("children")) {
      // ExpandPrefabs has already made sure that "children" is a list.
      for (const json& child : node["children"]) queue.push_back({&child, object.get(), object->isTemplate()});
    }
    return "";
  }

  // Finds an object by path, or returns null. "./A/B" goes down from the owner by child names, and
  // "./" alone is the owner itself; other paths are full paths from the root.
  GameObject* Resolve(const std::string& path, GameObject* owner) const {
    if (path.rfind("./", 0) == 0) {
      GameObject* current = owner;
      std::string_view rest = std::string_view(path).substr(2);
      while (!rest.empty() && current) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        GameObject* next = nullptr;
        // Among children of the same name the first is taken, and the search does not go back to
        // try another.
        for (Transform* c : current->transform().children())
          if (c->gameObject().name() == part) { next = &c->gameObject(); break; }
        current = next;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      }
      return current;
    }
    // Holds just the objects built from this file, so a full path cannot reach one kept from the
    // scene before.
    auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : it->second;
  }

  std::string ResolveAll() {
    // Paths are built once: a menu's dozens of buttons each refer to several objects.
    for (const auto& o : built) byPath.emplace(ObjectPath(*o), o.get());  // the first of a name wins
    // Runs when all objects and components exist, so a reference may point forward, backward or at
    // its own object.
    for (const PendingRef& r : refs) {
      GameObject* target = Resolve(r.path, r.owner);
      if (!target) return Fail(ObjectPath(*r.owner), "field '" + r.where + "': no object at " + QuoteInput(r.path));
      // BindTo refuses a target without the type the reference needs, so a wrong link fails at
      // load time.
      if (!r.ref->BindTo(target))
        return Fail(ObjectPath(*r.owner),
                    "field '" + r.where + "': " + QuoteInput(r.path) + " has no " + r.ref->TargetTypeName());
    }
    for (const PendingBinding& b : bindings) {
      GameObject* target = Resolve(b.path, b.owner);
      if (!target) return Fail(ObjectPath(*b.owner), "field '" + b.where + "': no object at " + QuoteInput(b.path));
      Component* c = target->GetComponentByTypeName(b.binding->component);
      if (!c)
        return Fail(ObjectPath(*b.owner), "field '" + b.where + "': " + QuoteInput(b.path) + " has no component " +
                                              QuoteInput(b.binding->component));
      // Checked now, so that a misspelt method name stops the load and does not wait until the
      // binding is used.
      if (!HasOperation(*c, b.binding->method))
        return Fail(ObjectPath(*b.owner), "field '" + b.where + "': " + b.binding->component + " has no operation " +
                                              QuoteInput(b.binding->method));
      b.binding->target = target;
    }
    // Comes last, so a broken reference is reported before a missing collaborator.
    return CheckNeeds();
  }

  // Components whose collaborators the registry says must be in the scene.
  std::string CheckNeeds() const {
    // The type names of components that count as available; each need is then looked up in this
    // set.
    std::set<std::string, std::less<>> present;
    const auto note = [&](const GameObject& o) {
      for (const auto& c : o.components()) present.emplace(c->TypeName());
    };
    // The built objects have not been handed to the scene at this point, so those kept from before
    // and the new ones are gathered in two loops.
    for (const auto& o : scene.objects())
      if (o->persistent()) note(*o);
    for (const auto& o : built)
      if (!o->isTemplate() && o->activeInHierarchy()) note(*o);  // those that wake with the scene
    // Templates and inactive objects do not count as available above, but their own needs are
    // checked here all the same.
    for (const auto& o : built)
      for (const auto& c : o->components())
        for (const std::string& needed : registry.NeedsOf(c->TypeName()))
          if (!present.contains(needed))
            return Fail(ObjectPath(*o), std::string(c->TypeName()) + " needs a " + needed +
                                            " in the scene or kept from the scene before, and there is none");
    return "";
  }
};

// `parsed` must not be null: its root nodes fill the queue at once. The nodes are referred to, not
// copied.
SceneBuilder::SceneBuilder(Scene& scene, const ComponentRegistry& registry, const ProjectSettings& project,
                           ParsedScenePtr parsed)
    : impl_(new Impl{scene, registry, project, std::move(parsed), {}, 0, {}, {}, {}, {}, false}) {
  for (const json& node : impl_->parsed->objects) impl_->queue.push_back({&node, nullptr, false});
}

SceneBuilder::~SceneBuilder() = default;

// Builds up to `budget` objects and returns true when there is nothing more to do, whether through
// success or failure, so the caller must check failed() afterwards. Calling it again after the end
// changes nothing.
bool SceneBuilder::Step(int budget) {
  if (failed() || impl_->resolved) return true;
  for (int i = 0; i < budget && impl_->next < impl_->queue.size(); ++i) {
    // Copied, because BuildOne appends children to the queue, which may move its elements.
    const Impl::Work work = impl_->queue[impl_->next++];
    error_ = impl_->BuildOne(work);
    if (failed()) return true;
  }
  if (impl_->next < impl_->queue.size()) return false;
  // Runs within the step that builds the last object and is not counted in the budget.
  error_ = impl_->ResolveAll();
  impl_->resolved = true;
  return true;
}

float SceneBuilder::progress() const {
  // Children join the queue as their parents are built, so count what is known.
  const size_t known = impl_->queue.size();
  // The extra 1 below keeps the value under 1 until references are resolved. Progress can fall:
  // with one of two roots built it is 1/3, and if the second adds ten children it becomes 2/13.
  if (impl_->resolved || known == 0) return 1.0f;
  return static_cast<float>(impl_->next) / static_cast<float>(known + 1);
}

// Moves the objects out, so it is meant to be called once, after Step has returned true without
// failing.
SceneBuild SceneBuilder::Take() { return SceneBuild{std::move(impl_->built)}; }

// Builds everything in one go. `out` is set only on success and `error` only on failure.
bool BuildScene(Scene& scene, const ComponentRegistry& registry, const ProjectSettings& project,
                ParsedScenePtr parsed, SceneBuild& out, std::string& error) {
  SceneBuilder builder(scene, registry, project, std::move(parsed));
  // The budget is far above kMaxObjects, so a parsed file is finished by the first call.
  while (!builder.Step(1 << 30)) {
  }
  if (builder.failed()) {
    error = builder.error();
    return false;
  }
  out = builder.Take();
  return true;
}

}  // namespace ideora
