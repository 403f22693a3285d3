#pragma once
// Loads scenes by name from assets/scenes/<name>.json, at once (at the end of
// the frame) or in the background with a progress fraction.
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/load_operation.h"
#include "platform/scene/scene_loader.h"

namespace ideora {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  const std::string& activeSceneName() const;

  // Switches at the end of this frame; the running scene is leaving from now
  // on. An unknown or broken scene is logged and the current scene stays.
  // The last load asked for wins: it replaces a background load under way.
  void LoadScene(std::string_view name);
  // Starts reading at once; the switch happens at the end of the frame in
  // which every object is built.
  std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view name);
  // A background load is reading or building.
  bool loadingInBackground() const { return background_ != nullptr; }

  // Why `name` cannot be loaded (not in the build, or no scene file); empty
  // when it can. A file can still be refused once it is read.
  std::string CannotLoad(std::string_view name) const;

  // Replaces the running scene right now (the first scene, tests). False with
  // the error logged when the scene cannot be loaded.
  bool LoadNow(std::string_view name);
  bool LoadNowFromJson(std::string_view name, std::string_view json);

  std::string ScenePath(std::string_view name) const;
  // A switch is on its way: an immediate load this frame or a background load.
  bool switching() const { return pending_ || background_ != nullptr; }
  // The scene an immediate load will switch to at the end of this frame ("" if none).
  std::string pendingScene() const { return pending_ ? pendingName_ : std::string(); }

  // Engine internals: called at the frame's scene-load point and once per frame.
  void ApplyPending();
  void AdvanceBackgroundLoad();

 private:
  struct Background;
  bool Activate(std::string_view name, SceneBuild build);
  // Ends a background load that a later load replaced; it reports failure.
  void CancelBackground();

  Engine& engine_;
  std::string pendingName_;
  bool pending_ = false;
  std::unique_ptr<Background> background_;
};

}  // namespace ideora
