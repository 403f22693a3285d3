// The JSON form of ScriptedInputSource (described in its header).
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/files/file_ops.h"
#include "platform/core/coordinate_limits.h"
#include "platform/core/quote_input.h"
#include "platform/input/scripted_input_source.h"

namespace ideora {
namespace {

// Single-precision numbers, so a position is written as its shortest float
// and reads back bit for bit.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The flags drive both directions: EventToJson writes just the fields they name, and EventFromJson
// refuses keys they leave out.
struct KindInfo {
  ScriptedEventKind kind;
  std::string_view name;
  bool hasFinger, hasButton, hasKey, hasPosition;
};

constexpr std::array kKinds = {
    KindInfo{ScriptedEventKind::FingerDown, "fingerDown", true, false, false, true},
    KindInfo{ScriptedEventKind::FingerMove, "fingerMove", true, false, false, true},
    KindInfo{ScriptedEventKind::FingerUp, "fingerUp", true, false, false, true},
    KindInfo{ScriptedEventKind::FingerCancel, "fingerCancel", true, false, false, false},
    KindInfo{ScriptedEventKind::MouseMove, "mouseMove", false, false, false, true},
    KindInfo{ScriptedEventKind::MouseButtonDown, "mouseButtonDown", false, true, false, true},
    KindInfo{ScriptedEventKind::MouseButtonUp, "mouseButtonUp", false, true, false, true},
    KindInfo{ScriptedEventKind::KeyDown, "keyDown", false, false, true, false},
    KindInfo{ScriptedEventKind::KeyUp, "keyUp", false, false, true, false},
};

// Each ScriptedEventKind needs a row in kKinds, because the search result is dereferenced without
// a check for the end.
const KindInfo& InfoOf(ScriptedEventKind kind) {
  return *std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.kind == kind; });
}

// Fields the kind does not use are left out, since reading them back would fail as unknown keys.
// The space is written even when it is the screen.
Json EventToJson(const ScriptedEvent& e) {
  const KindInfo& info = InfoOf(e.kind);
  Json j = Json::object();
  j["frame"] = e.frame;
  j["kind"] = info.name;
  if (info.hasFinger) j["finger"] = e.finger;
  if (info.hasButton) j["button"] = e.button;
  if (info.hasKey) j["key"] = KeyName(e.key);
  if (info.hasPosition) {
    j["position"] = Json::array({e.position.x, e.position.y});
    j["space"] = e.space == PositionSpace::World ? "world" : "screen";
  }
  return j;
}

// The type test refuses 3.0 as well as 3.5, since JSON numbers with a fraction part are stored as
// floats. Reading into 64 bits first lets 2147483648 be seen as too large instead of being
// narrowed to a wrong int.
std::optional<int> AsInt(const Json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  const auto value = j.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// The cast drops the decimals std::to_string would print for a float: 1000 instead of 1000.000000.
std::string Whole(float limit) { return std::to_string(static_cast<long long>(limit)); }

// Reads one event; an empty string on success, else what is wrong with it.
std::string EventFromJson(const Json& j, ScriptedEvent& e) {
  if (!j.is_object()) return "not an object";
  const auto kindIt = j.find("kind");
  if (kindIt == j.end() || !kindIt->is_string()) return "needs \"kind\" as a string";
  const std::string& kindName = kindIt->get_ref<const std::string&>();
  const auto info = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.name == kindName; });
  if (info == kKinds.end()) return "unknown kind " + QuoteInput(kindName);
  e.kind = info->kind;

  // Checked before the values, so a misspelt optional key is reported instead of silently leaving
  // its default. It also means that further down a "finger" or "button" that is present is known
  // to belong to this kind.
  for (const auto& [key, value] : j.items()) {
    const bool known = key == "frame" || key == "kind" || (key == "finger" && info->hasFinger) ||
                       (key == "button" && info->hasButton) || (key == "key" && info->hasKey) ||
                       ((key == "position" || key == "space") && info->hasPosition);
    if (!known) return "unknown key " + QuoteInput(key) + " for kind " + QuoteInput(kindName);
  }

  // The contains test has to come first: operator[] on a const object must not be given a missing
  // key.
  const auto frame = j.contains("frame") ? AsInt(j["frame"]) : std::nullopt;
  if (!frame || *frame < 0 || *frame > ScriptedInputSource::kMaxFileFrame)
    return "needs \"frame\" as a whole number from 0 to " + std::to_string(ScriptedInputSource::kMaxFileFrame) +
           " (ten minutes at 60 frames a second)";
  e.frame = *frame;

  // Optional, as are "button" and "space": when absent, the event keeps the default it was
  // constructed with. "frame", and "key" or "position" where the kind uses them, must be given.
  if (j.contains("finger")) {
    const auto finger = AsInt(j["finger"]);
    if (!finger) return "\"finger\" must be a whole number";
    e.finger = *finger;
  }
  if (j.contains("button")) {
    const auto button = AsInt(j["button"]);
    if (!button || *button < 0 || *button >= Input::kMouseButtonCount) {
      return "\"button\" must be 0 to " + std::to_string(Input::kMouseButtonCount - 1);
    }
    e.button = *button;
  }
  if (info->hasKey) {
    const auto key = j.find("key");
    if (key == j.end() || !key->is_string()) return "needs \"key\" as a string";
    const auto parsed = KeyFromName(key->get_ref<const std::string&>());
    if (!parsed) return "unknown key name " + QuoteInput(key->get_ref<const std::string&>());
    e.key = *parsed;
  }
  if (info->hasPosition) {
    const auto position = j.find("position");
    // The order matters: the array and its size of 2 are confirmed before elements 0 and 1 are
    // touched. Whole numbers such as [3, 4] are accepted too and converted to float.
    if (position == j.end() || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() ||
        !(*position)[1].is_number()) {
      return "needs \"position\" as [x, y]";
    }
    e.position = {(*position)[0].get<float>(), (*position)[1].get<float>()};
    if (const auto space = j.find("space"); space != j.end()) {
      if (*space == "world") {
        e.space = PositionSpace::World;
      } else if (*space != "screen") {
        return "\"space\" must be \"screen\" or \"world\"";
      }
    }
    // The range can be judged only now that the space is settled, because world units and screen
    // pixels have different limits.
    if (e.space == PositionSpace::World && !InsideWorld(e.position))
      return "\"position\" lies outside the world (at most " + Whole(kWorldExtent) + " units from the origin each way)";
    if (e.space == PositionSpace::Screen && !InsideScreenRange(e.position))
      return "\"position\" lies off any screen (at most " + Whole(kScreenExtent) + " pixels from the origin each way)";
  }
  return {};
}

// `label` starts every error: "input script" or the file's path.
std::optional<ScriptedInputSource> Parse(std::string_view json, const std::string& label, std::string& error) {
  // The false turns exceptions off, so a syntax error comes back as a discarded value, tested
  // next.
  const Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) {
    error = label + ": not valid JSON";
    return std::nullopt;
  }
  // The size test refuses any second key beside "events". The object test leads, so the lookups
  // after it run on an object.
  if (!root.is_object() || !root.contains("events") || !root["events"].is_array() || root.size() != 1) {
    error = label + ": expected { \"events\": [ ... ] } and nothing else";
    return std::nullopt;
  }
  ScriptedInputSource source;
  const Json& events = root["events"];
  // All or nothing: the first bad event ends the reading, and the events already added are dropped
  // with the local source.
  for (std::size_t i = 0; i < events.size(); ++i) {
    // A fresh event each time round, so an omitted finger, button or space cannot inherit the
    // value of the event before.
    ScriptedEvent event;
    if (std::string problem = EventFromJson(events[i], event); !problem.empty()) {
      // The index counts from 0, so "input script: event 2: not an object" is about the third
      // entry.
      error = label + ": event " + std::to_string(i) + ": " + problem;
      return std::nullopt;
    }
    source.Add(event);
  }
  return source;
}

}  // namespace

// Puts each event on a line of its own, as dump() without arguments adds no line breaks. Without
// events the result is { "events": [ ] }, which FromJson accepts as an empty script.
std::string ScriptedInputSource::ToJson() const {
  std::string out = "{ \"events\": [";
  for (std::size_t i = 0; i < events_.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    out += EventToJson(events_[i]).dump();
  }
  out += " ] }\n";
  return out;
}

// On failure the result is nullopt and `error` holds the reason; on success `error` is left as it
// was.
std::optional<ScriptedInputSource> ScriptedInputSource::FromJson(std::string_view json, std::string& error) {
  return Parse(json, "input script", error);
}

std::optional<ScriptedInputSource> ScriptedInputSource::LoadFile(const std::string& path, std::string& error) {
  // Recorded play and solutions; a long session's replay stays far below this.
  constexpr std::size_t kLargestScript = 16u << 20;
  std::string why;
  // The limit of 16u << 20 is 16777216 bytes; a larger file is refused unread, and the reason in
  // `why` becomes part of the error.
  const auto text = ReadRegularTextFile(path, kLargestScript, why);
  if (!text) {
    error = path + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  // The path serves as the label, so a fault inside the content names the file just as a failed
  // read does.
  return Parse(*text, path, error);
}

}  // namespace ideora
