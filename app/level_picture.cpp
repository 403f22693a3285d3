/*
 * Loads a scene into a short-lived engine, runs one frame into an offscreen target and returns
 * that target with the main camera's view. The target is moved into the result only at the very
 * end, so each early return leaves `frame` null.
 */
#include "app/level_picture.h"

#include "app/scratch_data_dir.h"
#include "game/register_game.h"
#include "platform/ads/local_ad_network.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/camera_component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace ideora {

LevelPicture PaintLevelAsItOpens(const std::string& scene, const LevelPictureOptions& options) {
  LevelPicture out;
  // Declared before the engine so that it is destroyed after it: the folder stays until the engine
  // is gone.
  ScratchDataDir data;
  const std::string assets = ProjectDataPath();
  auto project = ProjectSettings::LoadFile(assets + "/project.json", out.error);
  if (!project) return out;
  EngineRoot engine(GameRegistry(), EngineOptions{assets, *project, options.width, options.height});
  engine.log().MuteStderr(true);
  engine.log().StartCapture();
  AdConfig noAds;
  noAds.enabled = false;  // a picture of the level, not of an ad
  engine.SetAdNetwork(std::make_unique<LocalAdNetwork>(noAds));
  auto frame = OffscreenTarget::Create(options.width, options.height, engine.log());
  if (!frame) {
    out.error = "no offscreen frame";
    return out;
  }
  if (!engine.scenes().LoadNow(scene)) {
    out.error = engine.log().Captured().empty() ? "cannot be loaded" : engine.log().Captured().back().text;
    return out;
  }
  // Has to come before the single Frame call, or the canvases would already be drawn.
  if (!options.withInterface)
    for (const auto& object : engine.scene().objects())
      if (object->GetComponent<Canvas>()) object->SetActive(false);
  engine.SetRenderTarget(frame.get());
  engine.Frame(1.0f / 60.0f);  // set-up, then drawn as the first frame shows it
  frame->Present();
  // Detached before the caller takes ownership, so the engine keeps no pointer to it.
  engine.SetRenderTarget(nullptr);
  if (const Camera* camera = Camera::Main(engine)) {
    out.camera = camera->Ortho();
  } else {
    out.error = "no camera";
    return out;
  }
  out.frame = std::move(frame);
  return out;
}

}  // namespace ideora
