/*
 * Plays a script against one scene in a fresh engine and fills a LevelOutcome along the way. The
 * input pump feeds the script by the engine's own frame count, so each Frame call moves script and
 * game on together. The run ends when the completed flag is seen or the frame limit passes, and
 * only then are time, strokes and stars read.
 */
#include "app/level_run.h"

#include "app/scratch_data_dir.h"
#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "game/state/settings.h"
#include "platform/files/paths.h"
#include "platform/render/camera_component.h"
#include "platform/scene/engine.h"

namespace ideora {

std::string SolutionPath(const std::string& scene) { return ProjectDataPath() + "/solutions/" + scene + ".json"; }

LevelOutcome RunLevel(const std::string& scene, const ScriptedInputSource& script, const LevelRunOptions& options) {
  LevelOutcome out;
  out.scene = scene;
  ScratchDataDir data;
  const std::string assets = ProjectDataPath();
  auto project = ProjectSettings::LoadFile(assets + "/project.json", out.error);
  if (!project) return out;
  Engine engine(GameRegistry(), EngineOptions{assets, *project, 720, 1280});
  engine.log().MuteStderr(true);
  engine.log().StartCapture();
  ScriptedInputSource player = script;
  engine.SetInputPump([&](Input& input) {
    // World positions become screen positions at the moment of playing, through the camera as it
    // stands then; without a camera they pass unchanged.
    player.Play(static_cast<int>(engine.time().frameCount), input, [&](Vec2 world) {
      Camera* camera = Camera::Main(engine);
      return camera ? camera->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy() : world;
    });
  });
  if (!engine.scenes().LoadNow(scene)) {
    out.error = engine.log().Captured().empty() ? "cannot be loaded" : engine.log().Captured().back().text;
    return out;
  }
  out.loaded = true;
  // Taken before the first Frame call, while the bodies still stand where the scene put them.
  for (GameObject* target : engine.scene().FindGameObjectsWithTag("Target"))
    out.targets.push_back(target->transform().position().xy());
  // Zero means no level is known, and the bounds check before the stars are read then leaves them
  // at -1.
  const int level = Settings::control ? Settings::control->SelectedLevel : 0;
  long long frame = 0;
  long long lastScriptFrame = 0;
  while (!player.finished(static_cast<int>(lastScriptFrame))) ++lastScriptFrame;
  // The division is cut to whole frames: 12 s at the float value of 1/60 gives 719, so a script
  // finished at frame 100 allows frames 0 to 819.
  const long long limit = lastScriptFrame + static_cast<long long>(options.settleSeconds / options.dt);
  for (; frame <= limit; ++frame) {
    engine.Frame(options.dt);
    if (Settings::control && Settings::control->isLevelCompleted) {
      out.goalMet = true;
      engine.Frame(options.dt);  // the controller scores at the end of its next frame
      break;
    }
  }
  out.seconds = engine.time().time;
  out.strokes = DrawingManager::cloneNumber;
  // Levels count from 1 and the list from 0: level 3 reads entry 2.
  if (out.goalMet && Settings::control && level >= 1 && static_cast<size_t>(level) <= Settings::control->leveldata.size())
    out.stars = Settings::control->leveldata[level - 1];
  return out;
}

}  // namespace ideora
