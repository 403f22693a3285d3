/*
 * Turns the project's JSON into settings. LoadFile reads the text, with a 1 MiB limit, and hands
 * it to Parse, which lays the file's values over Defaults. Failure in either gives nullopt and a
 * message, which LoadFile prefixes with the path.
 */
#include "platform/scene/project_settings.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/files/file_ops.h"

#include "platform/core/quote_input.h"

namespace ideora {

int ProjectSettings::LayerIndex(std::string_view name) const {
  // Unused slots hold empty strings, so an empty name would otherwise match the first of them,
  // slot 3 in the defaults.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layers[i] == name) return i;
  return -1;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool ProjectSettings::HasScene(std::string_view name) const {
  return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

ProjectSettings ProjectSettings::Defaults() {
  ProjectSettings s;
  s.layers[0] = "Default";
  s.layers[1] = "TransparentFX";
  s.layers[2] = "Ignore Raycast";
  s.layers[4] = "Water";
  s.layers[5] = "UI";
  s.tags = {"Untagged", "MainCamera", "Player"};
  return s;
}

std::optional<ProjectSettings> ProjectSettings::Parse(std::string_view text, std::string& error) {
  // The false turns parse exceptions off; bad syntax yields a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  ProjectSettings s = Defaults();
  try {
    if (j.contains("layers")) {
      for (auto& [key, value] : j["layers"].items()) {
        int index = -1;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // from_chars stops at the first character that is not a digit: "7x" gives 7 with end short
        // of the key's end, so it is refused, as are "-1" and "32" by range.
        if (ec != std::errc() || end != key.data() + key.size() || index < 0 || index > 31)
          throw std::runtime_error("layer index " + QuoteInput(key) + " is not 0 to 31");
        s.layers[index] = value.get<std::string>();
      }
    }
    for (const auto& t : j.value("tags", nlohmann::json::array())) {
      auto tag = t.get<std::string>();
      // Built-in tags stay first and duplicates are dropped: "Player" and "Enemy" add only
      // "Enemy".
      if (!s.HasTag(tag)) s.tags.push_back(tag);
    }
    // at() throws when an element is missing, so a one-number array fails the whole parse.
    if (j.contains("gravity")) s.gravity = {j["gravity"].at(0).get<float>(), j["gravity"].at(1).get<float>()};
    s.fixedStep = j.value("fixedStep", s.fixedStep);
    // Checked after narrowing to float, so 1e-60, which becomes 0, is refused too.
    if (!(s.fixedStep > 0)) throw std::runtime_error("fixedStep must be positive");
    s.scenes = j.value("scenes", std::vector<std::string>{});
    // Named because items() only refers to its object; a temporary would be gone before the loop
    // ran.
    const nlohmann::json materials = j.value("physicsMaterials", nlohmann::json::object());
    for (const auto& [name, m] : materials.items())
      s.physicsMaterials[name] = {m.value("friction", 0.4f), m.value("bounciness", 0.0f)};
    if (j.contains("referenceResolution")) {
      s.referenceResolution = {j["referenceResolution"].at(0).get<float>(),
                               j["referenceResolution"].at(1).get<float>()};
    }
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  return s;
}

std::optional<ProjectSettings> ProjectSettings::LoadFile(const std::string& path, std::string& error) {
  constexpr std::size_t kLargestProjectFile = 1u << 20;
  std::string why;
  const auto text = ReadRegularTextFile(path, kLargestProjectFile, why);
  if (!text) {
    error = path + ": cannot be read (" + why + ")";
    return std::nullopt;
  }
  auto s = Parse(*text, error);
  if (!s) error = path + ": " + error;
  return s;
}

}  // namespace ideora
