#pragma once
// Scene files: JSON, one node per object with named keys.
//
//   { "objects": [
//       { "name": "Ball", "tag": "Target", "layer": "Default", "active": true,
//         "position": [0, 3], "rotation": 0 /* degrees */, "scale": [1, 1],
//         "template": false,
//         "prefab": "Ball",          // optional: start from assets/scenes/prefabs/Ball.json
//         "components": [ { "type": "Rigidbody2D", "mass": 2 } ],
//         "children": [ ... ] } ] }
//
// Missing keys keep the component's defaults; anything unknown, mistyped or
// dangling is refused with one error naming the file, the object and the key.
// References are object paths from the root ("Canvas/Title"), or "./Child"
// below the referring object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/project_settings.h"

namespace ideora {

class Scene;

// A scene file read and expanded (prefabs merged), not yet built. Safe to
// produce on a worker thread.
struct ParsedScene;
struct ParsedSceneDeleter {
  void operator()(ParsedScene* p) const;
};
using ParsedScenePtr = std::unique_ptr<ParsedScene, ParsedSceneDeleter>;

ParsedScenePtr ParseSceneFile(const std::string& path, const std::string& assetsDir, std::string& error);
ParsedScenePtr ParseSceneText(std::string_view json, const std::string& fileLabel,
                              const std::string& assetsDir, std::string& error);

struct SceneBuild {
  std::vector<std::shared_ptr<GameObject>> objects;  // parents before children
};

// Builds the objects of a parsed scene on the main thread, a few at a time.
class SceneBuilder {
 public:
  SceneBuilder(Scene& scene, const ComponentRegistry& registry, const ProjectSettings& project,
               ParsedScenePtr parsed);
  ~SceneBuilder();

  // Builds up to `budget` objects; true once everything is built and every
  // reference resolved, or once it failed.
  bool Step(int budget);
  float progress() const;
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  SceneBuild Take();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// Everything at once.
bool BuildScene(Scene& scene, const ComponentRegistry& registry, const ProjectSettings& project,
                ParsedScenePtr parsed, SceneBuild& out, std::string& error);

}  // namespace ideora
