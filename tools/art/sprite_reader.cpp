/*
 * Parses the text, checks the values against what their keys allow and builds the sprite structs.
 * ReadFile reads the styles first, since shapes look them up by name, then expands any series into
 * plain JSON nodes and hands each node to ReadSprite. ReadShape lays a shape's own look over its
 * style's, and ReadGeometry reads its one geometry key. The small readers take a Place and a key
 * path, and the first fault is thrown through all of these to ReadSpriteSources.
 */
#include "tools/art/sprite_reader.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace ideora::art {
namespace {

using nlohmann::json;

// Thrown inside this file only, caught at its one entry point.
struct Fault {
  std::string message;
};

// Where in the file a value sits: "sprite "Dot": shape 2", or "style "gold"".
class Place {
 public:
  explicit Place(std::string scope) : scope_(std::move(scope)) {}
  [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
    throw Fault{scope_ + ": key \"" + key + "\": " + what};
  }
  [[noreturn]] void Fail(const std::string& what) const { throw Fault{scope_ + ": " + what}; }

 private:
  std::string scope_;
};

std::string Join(const std::string& parent, const std::string& key) {
  return parent.empty() ? key : parent + "." + key;
}

// Stops at the first key outside the list, so a misspelt optional key is reported instead of
// silently leaving its default in force. The caller must already have checked that `object` is
// one.
void OnlyKeys(const Place& at, const json& object, const std::string& path,
              std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) at.Fail(Join(path, key), "unknown key");
  }
}

// The result refers into `object`, which must outlive it. The test comes before at() because at()
// would throw the library's own exception, which the entry point does not catch.
const json& Require(const Place& at, const json& object, const std::string& path, const char* key) {
  if (!object.contains(key)) at.Fail(Join(path, key), "missing");
  return object.at(key);
}

const json& RequireObject(const Place& at, const json& value, const std::string& path) {
  if (!value.is_object()) at.Fail(path, "expected an object");
  return value;
}

float Number(const Place& at, const json& value, const std::string& path) {
  if (!value.is_number() || !std::isfinite(value.get<double>())) at.Fail(path, "expected a number");
  return value.get<float>();
}

// The test is on the float, so a value too small for one, such as 1e-60, has already become 0 and
// is refused.
float Positive(const Place& at, const json& value, const std::string& path) {
  const float v = Number(at, value, path);
  if (!(v > 0)) at.Fail(path, "expected a number above 0");
  return v;
}

float NotNegative(const Place& at, const json& value, const std::string& path) {
  const float v = Number(at, value, path);
  if (v < 0) at.Fail(path, "expected a number of 0 or more");
  return v;
}

// Both bounds are allowed. A number written as 5.0 is refused, since the JSON library holds it as
// floating point. The range is tested in long long, before the value is narrowed to int.
int Integer(const Place& at, const json& value, const std::string& path, int low, int high) {
  if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
    at.Fail(path, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return value.get<int>();
}

Vec2 Point(const Place& at, const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    at.Fail(path, "expected a point [x, y]");
  return {Number(at, value[0], path), Number(at, value[1], path)};
}

std::vector<Vec2> Points(const Place& at, const json& value, const std::string& path, size_t fewest) {
  if (!value.is_array() || value.size() < fewest)
    at.Fail(path, "expected a list of at least " + std::to_string(fewest) + " points");
  std::vector<Vec2> points;
  for (const json& p : value) points.push_back(Point(at, p, path));
  return points;
}

const std::string& String(const Place& at, const json& value, const std::string& path) {
  if (!value.is_string()) at.Fail(path, "expected a string");
  return value.get_ref<const std::string&>();
}

Color ColorValue(const Place& at, const json& value, const std::string& path) {
  // The second group is optional and tells whether alpha was given. Because the whole text must
  // match, the stoi below meets hex digits only.
  static const std::regex kHex("#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?");
  std::smatch m;
  if (!value.is_string() || !std::regex_match(value.get_ref<const std::string&>(), m, kHex))
    at.Fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  const std::string& text = value.get_ref<const std::string&>();
  // Channel i starts after the "#" and i pairs of digits: in "#ff800040" channel 1 reads "80",
  // which is 128 / 255 or about 0.5, and channel 3 reads "40".
  auto channel = [&](size_t i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f; };
  return {channel(0), channel(1), channel(2), m[2].matched ? channel(3) : 1.0f};
}

Paint PaintValue(const Place& at, const json& value, const std::string& path) {
  if (!value.is_object()) return ColorValue(at, value, path);
  OnlyKeys(at, value, path, {"from", "to", "start", "end"});
  LinearGradient g{Point(at, Require(at, value, path, "from"), Join(path, "from")),
                   Point(at, Require(at, value, path, "to"), Join(path, "to")),
                   ColorValue(at, Require(at, value, path, "start"), Join(path, "start")),
                   ColorValue(at, Require(at, value, path, "end"), Join(path, "end"))};
  return g;
}

// The look of a shape, apart from its geometry: what a style holds too.
struct Look {
  // A field stays empty when its key is absent, which lets ReadLook leave a style's value alone
  // and lets ReadShape tell a missing fill from a given one.
  std::optional<Paint> fill;
  std::optional<Outline> outline;
  std::optional<Shadow> shadow;
  std::optional<float> opacity;
};

constexpr const char* kLookKeys[] = {"fill", "outline", "shadow", "opacity"};

bool IsLookKey(const std::string& key) {
  for (const char* k : kLookKeys)
    if (key == k) return true;
  return false;
}

// Reads the look keys of `object` over `look`: what `object` says wins.
void ReadLook(const Place& at, const json& object, Look& look) {
  // A key replaces the inherited value whole, without merging its parts: if the style's shadow has
  // blur 4 and the shape gives a shadow with only a color, the blur is 0. A null is a fault, not a
  // way to drop what the style set.
  if (object.contains("fill")) look.fill = PaintValue(at, object["fill"], "fill");
  if (object.contains("outline")) {
    const json& o = RequireObject(at, object["outline"], "outline");
    OnlyKeys(at, o, "outline", {"color", "width"});
    look.outline = Outline{ColorValue(at, Require(at, o, "outline", "color"), "outline.color"),
                           Positive(at, Require(at, o, "outline", "width"), "outline.width")};
  }
  if (object.contains("shadow")) {
    const json& s = RequireObject(at, object["shadow"], "shadow");
    OnlyKeys(at, s, "shadow", {"offset", "blur", "color"});
    look.shadow = Shadow{s.contains("offset") ? Point(at, s["offset"], "shadow.offset") : Vec2{},
                         s.contains("blur") ? NotNegative(at, s["blur"], "shadow.blur") : 0.0f,
                         ColorValue(at, Require(at, s, "shadow", "color"), "shadow.color")};
  }
  if (object.contains("opacity")) {
    const float o = Number(at, object["opacity"], "opacity");
    if (o < 0 || o > 1) at.Fail("opacity", "expected a number from 0 to 1");
    look.opacity = o;
  }
}

using Styles = std::map<std::string, Look>;

// `kind` is both the key in the shape's JSON and the prefix of error paths such as
// "circle.radius". It must be one of kGeometryKeys, because whatever matches no branch is read as
// text.
Geometry ReadGeometry(const Place& at, const std::string& kind, const json& value) {
  const json& g = RequireObject(at, value, kind);
  auto need = [&](const char* key) -> const json& { return Require(at, g, kind, key); };
  auto path = [&](const char* key) { return Join(kind, key); };
  if (kind == "circle") {
    OnlyKeys(at, g, kind, {"centre", "radius"});
    return Circle{Point(at, need("centre"), path("centre")), Positive(at, need("radius"), path("radius"))};
  }
  if (kind == "rect") {
    OnlyKeys(at, g, kind, {"at", "size", "radius"});
    const Vec2 size = Point(at, need("size"), path("size"));
    if (!(size.x > 0 && size.y > 0)) at.Fail(path("size"), "expected a width and a height above 0");
    return RoundedRect{Point(at, need("at"), path("at")), size,
                       g.contains("radius") ? NotNegative(at, g["radius"], path("radius")) : 0.0f};
  }
  if (kind == "polygon") {
    OnlyKeys(at, g, kind, {"points"});
    return Polygon{Points(at, need("points"), path("points"), 3)};
  }
  if (kind == "star") {
    OnlyKeys(at, g, kind, {"centre", "outer", "inner", "tips", "rotation"});
    Star s{Point(at, need("centre"), path("centre")), Positive(at, need("outer"), path("outer")),
           Positive(at, need("inner"), path("inner")),
           g.contains("tips") ? Integer(at, g["tips"], path("tips"), 3, 64) : 5,
           g.contains("rotation") ? Number(at, g["rotation"], path("rotation")) : 0.0f};
    // Equal radii are refused too: with an outer radius of 10, an inner one of 9.5 passes and 10
    // does not.
    if (s.innerRadius >= s.outerRadius) at.Fail(path("inner"), "expected less than \"star.outer\"");
    return s;
  }
  if (kind == "polyline") {
    OnlyKeys(at, g, kind, {"points", "width", "closed"});
    Polyline p{Points(at, need("points"), path("points"), 1), Positive(at, need("width"), path("width")), false};
    if (g.contains("closed")) {
      if (!g["closed"].is_boolean()) at.Fail(path("closed"), "expected true or false");
      p.closed = g["closed"].get<bool>();
    }
    // This waits until `closed` is known, since the count needed depends on it: one point is
    // enough for an open line, three for a closed one.
    if (p.closed && p.points.size() < 3) at.Fail(path("points"), "a closed polyline needs at least 3 points");
    return p;
  }
  if (kind == "ring") {
    OnlyKeys(at, g, kind, {"centre", "radius", "width"});
    return Ring{Point(at, need("centre"), path("centre")), Positive(at, need("radius"), path("radius")),
                Positive(at, need("width"), path("width"))};
  }
  if (kind == "arc") {
    OnlyKeys(at, g, kind, {"centre", "radius", "width", "from", "to"});
    Arc a{Point(at, need("centre"), path("centre")), Positive(at, need("radius"), path("radius")),
          Positive(at, need("width"), path("width")), Number(at, need("from"), path("from")),
          Number(at, need("to"), path("to"))};
    // Only equal values are refused, so an arc from 0 to 360 passes.
    if (a.from == a.to) at.Fail(path("to"), "expected an angle other than \"arc.from\"");
    return a;
  }
  OnlyKeys(at, g, kind, {"string", "centre", "size", "weight"});
  Text t{String(at, need("string"), path("string")), Point(at, need("centre"), path("centre")),
         Positive(at, need("size"), path("size")), true};
  if (t.string.empty()) at.Fail(path("string"), "expected some text");
  if (g.contains("weight")) {
    const std::string& weight = String(at, g["weight"], path("weight"));
    if (weight != "bold" && weight != "regular") at.Fail(path("weight"), "expected \"bold\" or \"regular\"");
    t.bold = weight == "bold";
  }
  return t;
}

// Must agree with ReadGeometry: a kind added here without a branch there would be read as text.
// Two messages in ReadShape spell the same list out again.
constexpr const char* kGeometryKeys[] = {"circle", "rect", "polygon", "star", "polyline", "ring", "arc", "text"};

bool IsGeometryKey(const std::string& key) {
  for (const char* k : kGeometryKeys)
    if (key == k) return true;
  return false;
}

// Finds the kind, settles the look, reads the geometry, and only then checks that look and
// geometry fit together.
Shape ReadShape(const Place& at, const json& node, const Styles& styles) {
  if (!node.is_object()) at.Fail("expected an object");
  std::string kind;
  // The JSON library walks an object's keys in sorted order, not as written, so a shape with both
  // "rect" and "circle" takes the circle first and fails at "rect".
  for (const auto& [key, value] : node.items()) {
    if (IsGeometryKey(key)) {
      if (!kind.empty()) at.Fail(key, "a shape has one of circle, rect, polygon, star, polyline, ring, arc, text; this one also has \"" + kind + "\"");
      kind = key;
    } else if (!IsLookKey(key) && key != "style") {
      at.Fail(key, "unknown key");
    }
  }
  if (kind.empty()) at.Fail("no shape: expected one of the keys circle, rect, polygon, star, polyline, ring, arc, text");

  Look look;
  if (node.contains("style")) {
    const std::string& name = String(at, node["style"], "style");
    auto it = styles.find(name);
    if (it == styles.end()) at.Fail("style", "no style \"" + name + "\" in this file");
    // A copy, so what this shape overrides does not reach other shapes of the same style.
    look = it->second;
  }
  ReadLook(at, node, look);

  Shape shape{ReadGeometry(at, kind, node[kind]), look.fill, look.outline, look.shadow, look.opacity.value_or(1.0f)};
  // Checked on the merged look, so an outline that comes from the style is refused just like the
  // shape's own, and a fill from the style counts as given.
  if (!EnclosesArea(shape.geometry)) {
    if (shape.outline) at.Fail("outline", "only circles, rects, polygons and stars have an outline");
    if (!shape.fill) at.Fail("fill", "missing");
  } else if (!shape.fill && !shape.outline) {
    at.Fail("fill", "missing: a shape needs a fill, an outline or both");
  }
  return shape;
}

// Names become file names: keep them to what every file system takes.
bool IsPlainName(const std::string& name) {
  static const std::regex kPlain("[A-Za-z0-9_-]{1,80}");
  // The whole name has to match, so a dot, slash or space anywhere fails, as do an empty name and
  // one of 81 characters.
  return std::regex_match(name, kPlain);
}

// `node` must be an object with its series already expanded: a "series" key would be unknown here,
// and braces left in the name would fail the name test.
SpriteSource ReadSprite(const std::string& scope, const json& node, const Styles& styles) {
  const Place at(scope);
  OnlyKeys(at, node, "", {"name", "size", "shapes"});
  SpriteSource sprite;
  sprite.name = String(at, Require(at, node, "", "name"), "name");
  if (!IsPlainName(sprite.name)) at.Fail("name", "expected letters, digits, \"_\" and \"-\" only");
  const json& size = Require(at, node, "", "size");
  if (!size.is_array() || size.size() != 2) at.Fail("size", "expected [width, height]");
  sprite.width = Integer(at, size[0], "size", 1, 4096);
  sprite.height = Integer(at, size[1], "size", 1, 4096);
  const json& shapes = Require(at, node, "", "shapes");
  if (!shapes.is_array() || shapes.empty()) at.Fail("shapes", "expected a list of at least one shape");
  for (size_t i = 0; i < shapes.size(); ++i)
    sprite.shapes.push_back(ReadShape(Place(scope + ": shape " + std::to_string(i + 1)), shapes[i], styles));
  return sprite;
}

// Replaces every "{name}" in the strings of `node` by its value; a
// placeholder with no value is a fault at its key.
json Substitute(const Place& at, const json& node, const std::map<std::string, std::string>& values,
                const std::string& path) {
  // Recurses through objects and arrays to reach the strings; object keys, numbers, booleans and
  // nulls stay as they are. The result is still a string, so "radius": "{n}" becomes "7" in quotes
  // and is later refused as a number.
  if (node.is_string()) {
    static const std::regex kPlaceholder("\\{([A-Za-z0-9_]+)\\}");
    const std::string& text = node.get_ref<const std::string&>();
    std::string out;
    // `last` marks the end of what has been copied. With n = 7, "gem_{n}_big" gives "gem_", then
    // "7", and the tail "_big" after the loop. The search runs over the original text, so braces
    // inside a filled-in value are not expanded again.
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
      auto found = values.find((*it)[1].str());
      if (found == values.end()) at.Fail(path, "no value for \"" + it->str() + "\" in \"series\"");
      out.append(last, (*it)[0].first).append(found->second);
      last = (*it)[0].second;
    }
    return out.append(last, text.cend());
  }
  if (node.is_object()) {
    json out = json::object();
    for (const auto& [key, value] : node.items()) out[key] = Substitute(at, value, values, Join(path, key));
    return out;
  }
  if (node.is_array()) {
    json out = json::array();
    // Entries count from 1 in the path, so a fault in the second shape is reported under
    // "shapes[2]".
    for (size_t i = 0; i < node.size(); ++i)
      out.push_back(Substitute(at, node[i], values, path + "[" + std::to_string(i + 1) + "]"));
    return out;
  }
  return node;
}

// A sprite with "series" stands for one sprite per number n in its range,
// with "{n}" and the "cycle" values (taken in turn) filled into its strings.
std::vector<std::pair<std::string, json>> ExpandSeries(const std::string& scope, const json& node) {
  const Place at(scope);
  const json& series = RequireObject(at, node["series"], "series");
  OnlyKeys(at, series, "series", {"n", "cycle"});
  const json& range = Require(at, series, "series", "n");
  if (!range.is_array() || range.size() != 2) at.Fail("series.n", "expected [first, last]");
  const int first = Integer(at, range[0], "series.n", 0, 100000);
  // `first` has been checked by now and can serve as the lower bound. One series gives at most
  // 1001 sprites: 5 to 1005 passes, 5 to 1006 does not.
  const int last = Integer(at, range[1], "series.n", first, first + 1000);
  std::map<std::string, std::vector<std::string>> cycles;
  if (series.contains("cycle")) {
    const json& cycle = RequireObject(at, series["cycle"], "series.cycle");
    for (const auto& [name, list] : cycle.items()) {
      const std::string path = "series.cycle." + name;
      if (name == "n") at.Fail(path, "\"n\" is the series' own number");
      // An empty list must not get through, since its size is the divisor when the values are
      // picked below.
      if (!list.is_array() || list.empty()) at.Fail(path, "expected a list of at least one string");
      for (const json& v : list) cycles[name].push_back(String(at, v, path));
    }
  }
  json body = node;
  // ReadSprite knows no "series" key, so the copy has to lose it.
  body.erase("series");
  std::vector<std::pair<std::string, json>> out;
  for (int n = first; n <= last; ++n) {
    std::map<std::string, std::string> values{{"n", std::to_string(n)}};
    // Counted from `first`, so a series starts with the first entry whatever its number: from 3
    // with two entries, n = 3, 4, 5 takes entries 0, 1, 0. Each list wraps at its own length.
    for (const auto& [name, list] : cycles) values[name] = list[static_cast<size_t>(n - first) % list.size()];
    // The name first, so that a fault anywhere else names this very sprite.
    std::string spriteScope = scope;
    // Without a string name the entry's own scope is kept. A placeholder in the name that has no
    // value is also reported under that scope, since the new one is not built yet.
    if (body.contains("name") && body["name"].is_string())
      spriteScope = "sprite \"" + Substitute(at, body["name"], values, "name").get<std::string>() + "\"";
    out.emplace_back(spriteScope, Substitute(Place(spriteScope), body, values, ""));
  }
  return out;
}

// Runs before the entry has been checked, so it has to cope with a node that is no object or has
// no string name; index 0 then gives "sprite 1 (no name)".
std::string ScopeOf(const json& node, size_t index) {
  if (node.is_object() && node.contains("name") && node["name"].is_string())
    return "sprite \"" + node["name"].get<std::string>() + "\"";
  return "sprite " + std::to_string(index + 1) + " (no name)";
}

std::vector<SpriteSource> ReadFile(const json& root) {
  const Place file("top level");
  if (!root.is_object()) file.Fail("expected an object with \"sprites\"");
  OnlyKeys(file, root, "", {"styles", "sprites"});

  Styles styles;
  if (root.contains("styles")) {
    const json& list = RequireObject(file, root["styles"], "styles");
    for (const auto& [name, node] : list.items()) {
      const Place at("style \"" + name + "\"");
      RequireObject(at, node, name);
      for (const auto& [key, value] : node.items())
        if (!IsLookKey(key)) at.Fail(key, "unknown key (a style holds fill, outline, shadow and opacity)");
      // Indexing creates an empty Look first, so a style with no keys is valid and can still be
      // found. Styles cannot build on one another, as "style" is not a look key.
      ReadLook(at, node, styles[name]);
    }
  }

  const json& sprites = Require(file, root, "", "sprites");
  if (!sprites.is_array()) file.Fail("sprites", "expected a list");
  std::vector<SpriteSource> out;
  std::set<std::string> names;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const std::string scope = ScopeOf(sprites[i], i);
    if (!sprites[i].is_object()) Place(scope).Fail("expected an object");
    std::vector<std::pair<std::string, json>> expanded;
    if (sprites[i].contains("series")) {
      expanded = ExpandSeries(scope, sprites[i]);
    } else {
      expanded.emplace_back(scope, sprites[i]);
    }
    for (const auto& [spriteScope, node] : expanded) {
      SpriteSource sprite = ReadSprite(spriteScope, node, styles);
      // Names are compared after expansion, so a series whose name holds no placeholder fails at
      // its second sprite.
      if (!names.insert(sprite.name).second) Place(spriteScope).Fail("name", "used twice in this file");
      out.push_back(std::move(sprite));
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<SpriteSource>> ReadSpriteSources(std::string_view text, const std::string& fileName,
                                                           std::string& error) {
  // Just these two exception types are caught, so the readers have to test a value's type before
  // fetching it: the library's type errors would pass on to the caller.
  try {
    return ReadFile(json::parse(text));
  } catch (const json::parse_error& e) {
    error = fileName + ": not valid JSON: " + e.what();
    return std::nullopt;
  } catch (const Fault& fault) {
    error = fileName + ": " + fault.message;
    return std::nullopt;
  }
}

}  // namespace ideora::art
