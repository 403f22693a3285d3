#pragma once
// Project-wide settings from assets/project.json: layer names, tags, gravity,
// the fixed step and the build's scene list.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace ideora {

struct ProjectSettings {
  std::array<std::string, 32> layers{};  // index → name; empty = unused
  std::vector<std::string> tags;
  Vec2 gravity{0, -9.81f};
  float fixedStep = 0.02f;
  std::vector<std::string> scenes;
  Vec2 referenceResolution{720, 1280};  // the interface is laid out against this
  struct Material {
    float friction = 0.4f;
    float bounciness = 0;
  };
  std::map<std::string, Material, std::less<>> physicsMaterials;

  // -1 when there is no such layer.
  int LayerIndex(std::string_view name) const;
  bool HasTag(std::string_view tag) const;
  bool HasScene(std::string_view name) const;

  // Defaults with the built-in layers and tags, as a test fixture wants them.
  static ProjectSettings Defaults();
  // Parses the project file; nullopt with `error` set when it is malformed.
  static std::optional<ProjectSettings> Parse(std::string_view json, std::string& error);
  static std::optional<ProjectSettings> LoadFile(const std::string& path, std::string& error);
};

}  // namespace ideora
