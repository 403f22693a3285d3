/*
 * Plays a scene headlessly in an engine of its own. The input pump feeds the script by frame
 * number while the loop steps fixed frames, until the level completes, a drawing level fails or
 * the time limit passes. Targets, bodies and the mouse are read after the load but before the
 * first frame; strokes, lines and stars are read after the loop. The helpers scan the scene's
 * objects for these readings.
 */
#include "app/level_run.h"

#include <algorithm>

#include "app/scratch_data_dir.h"
#include "game/drawing/drawing_manager.h"
#include "game/goals/boundary.h"
#include "game/line/draw_line.h"
#include "game/register_game.h"
#include "game/state/settings.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"

namespace ideora {
namespace {

DrawLine* LineController(Engine& engine) {
  for (const auto& o : engine.scene().objects())
    if (auto* c = o->GetComponent<DrawLine>()) return c;
  return nullptr;
}

// Why a line level is over without a goal: its timer, or a boundary whose
// fail panel is up. Empty when the run did not fail.
std::string LineFailure(Engine& engine, const DrawLine& controller) {
  // The timer is asked first, so a run where both hold reports "timer".
  if (controller.failedByTimer()) return "timer";
  for (const auto& o : engine.scene().objects())
    if (auto* b = o->GetComponent<Boundary>())
      if (b->Msg_Fail && b->Msg_Fail->activeSelf()) return "boundary";
  return "";
}

std::vector<LevelBody> MovingBodies(Engine& engine) {
  std::vector<LevelBody> bodies;
  for (const auto& o : engine.scene().objects()) {
    if (o->isTemplate() || !o->activeInHierarchy() || o->name() == "MousePointer") continue;
    const auto* rb = o->GetComponent<Rigidbody2D>();
    if (!rb || rb->bodyType() == BodyType::Static) continue;
    // The box starts inside out, so the first point becomes both corners. If no point arrives,
    // lo.x stays above hi.x, which the test below relies on.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Collider2D* c : o->GetComponents<Collider2D>())
      for (const auto& piece : c->WorldPieces())
        for (Vec2 p : piece) {
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    if (lo.x > hi.x) continue;  // no shapes: nothing a stroke could meet
    // The radius is half the longer side, not half the diagonal: shapes spanning 3 by 1 give 1.5.
    bodies.push_back({o->name(), o->transform().position().xy(), std::max(hi.x - lo.x, hi.y - lo.y) / 2,
                      rb->bodyType() == BodyType::Dynamic});
  }
  return bodies;
}

// Drawn lines are recognised by sharing the name of the controller's Line object. That object
// itself, templates and objects about to be destroyed are left out.
int LineCount(Engine& engine, const DrawLine& controller) {
  if (!controller.Line) return 0;
  int n = 0;
  for (const auto& o : engine.scene().objects())
    if (!o->isTemplate() && !o->destroyPending() && o->name() == controller.Line->name() && o.get() != controller.Line.get())
      ++n;
  return n;
}

}  // namespace

std::string SolutionPath(const std::string& scene) { return ProjectDataPath() + "/solutions/" + scene + ".json"; }

LevelOutcome RunLevel(const std::string& scene, const ScriptedInputSource& script, const LevelRunOptions& options) {
  LevelOutcome out;
  out.scene = scene;
  ScratchDataDir data;
  const std::string assets = ProjectDataPath();
  auto project = ProjectSettings::LoadFile(assets + "/project.json", out.error);
  if (!project) return out;
  EngineRoot engine(GameRegistry(), EngineOptions{assets, *project, 720, 1280});
  engine.log().MuteStderr(true);
  engine.log().StartCapture();
  // A copy, so playing it leaves the caller's const script as it was.
  ScriptedInputSource player = script;
  // The pump refers to locals of this call, so the engine must not run frames beyond it. Script
  // positions are in world units and go through the current main camera each frame; with no camera
  // they pass unchanged.
  engine.SetInputPump([&](Input& input) {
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
  for (GameObject* target : engine.scene().FindGameObjectsWithTag("Target"))
    out.targets.push_back(target->transform().position().xy());
  out.bodies = MovingBodies(engine);
  // Noted before the run, so a later change of SelectedLevel cannot switch which score is read.
  const int level = Settings::control ? Settings::control->SelectedLevel : 0;
  // A reference, so a controller gone with its scene reads as empty.
  Ref<DrawLine> lineController = LineController(engine);
  out.lineLevel = static_cast<bool>(lineController);
  Ref<DrawingManager> drawing;
  for (const auto& o : engine.scene().objects())
    if (auto* c = o->GetComponent<DrawingManager>()) drawing = c;
  if (GameObject* mouse = engine.scene().Find("Mouse")) out.protagonist = mouse->transform().position().xy();
  long long frame = 0;
  const long long lastScriptFrame = player.events().empty() ? 0 : player.events().back().frame;
  const double settle = out.lineLevel ? options.lineSettleSeconds : options.settleSeconds;
  // The limit counts from the script's last frame. The float 1/60 lies slightly above the exact
  // value, so 12 s truncates to 719 frames: a script ending at frame 100 gives 819, and that frame
  // still runs.
  const long long limit = lastScriptFrame + static_cast<long long>(settle / options.dt);
  for (; frame <= limit; ++frame) {
    engine.Frame(options.dt);
    if (Settings::control && Settings::control->isLevelCompleted) {
      // Judged before the extra frame below, while the timer and fail panels are as the ending
      // frame left them. With no line controller the failure stays empty and the flag alone means
      // success.
      if (lineController) out.failure = LineFailure(engine, *lineController);
      out.goalMet = out.failure.empty();
      engine.Frame(options.dt);  // the controller scores at the end of its next frame
      break;
    }
    if (drawing && drawing->failed()) {
      out.failure = "goal out of reach";
      break;
    }
  }
  out.seconds = engine.time().time;
  out.strokes = DrawingManager::cloneNumber;
  if (lineController) out.lines = LineCount(engine, *lineController);
  // Levels count from 1 and the table from 0, so level 3 reads leveldata[2]. A run that misses its
  // goal keeps -1, even if an entry exists.
  if (out.goalMet && Settings::control && level >= 1 && static_cast<size_t>(level) <= Settings::control->leveldata.size())
    out.stars = Settings::control->leveldata[level - 1];
  return out;
}

}  // namespace ideora
