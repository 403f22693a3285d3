// What a frame costs to draw: a level holding 200 finished strokes against
// the same level with none, the menu's idle level grid against its idle
// title screen, an idle solved level against an idle untouched one, and a
// level left alone after a refused start's flash has faded against the same
// level after a flash of no length. Frames are drawn into a 720x1280
// offscreen frame, or into a real window with IDEORA_BENCH_TARGET=window (run
// it under xvfb-run for the software GL figures).
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_target.h"
#include "bench/ratio_reporter.h"
#include "bench/stroke_paths.h"
#include "game/drawing/drawing_manager.h"
#include "game/drawing/stroke_cues.h"
#include "game/goals/goal_burst.h"
#include "game/register_game.h"
#include "game/screens/start_control.h"
#include "game/state/settings.h"
#include "platform/engine/engine_root.h"
#include "platform/engine/scene_renderer.h"
#include "platform/files/paths.h"
#include "platform/render/camera_component.h"
#include "platform/ui/font_library.h"
#include "platform/ui/ui_system.h"

namespace ideora {
namespace {

constexpr int kStrokes = 200;
constexpr int kStrokePoints = 8;
constexpr float kDt = 1.0f / 60;

EngineOptions Options() {
  std::string error;
  auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
  return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
}

// An engine drawing into its own target with a scene loaded and settled.
struct Screen {
  explicit Screen(const std::string& scene) : engine(GameRegistry(), Options()) {
    engine.log().MuteStderr(true);
    FontLibrary::Shared().WaitUntilLoaded();
    target = bench::MakeTarget(engine.log());
    if (!target) return;
    engine.SetRenderTarget(target.get());
    loaded = engine.scenes().LoadNow(scene);
  }
  ~Screen() { engine.SetRenderTarget(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(kDt);
      target->Present();
    }
  }
  EngineRoot engine;
  std::unique_ptr<RenderTarget> target;
  bool loaded = false;
};

// Level 1 with `strokes` finished strokes drawn through the drawing
// controller's own sampling, in rows over the whole view. They are held in
// place, so every round draws the same picture and the physics stays out of
// the figure.
struct StrokedLevel : Screen {
  explicit StrokedLevel(int strokes) : Screen("Level1") {
    if (!loaded) return;
    Frames(1);
    auto* manager = engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
    GameObject* pointer = engine.scene().Find("MousePointer");
    manager->fixedPosition = true;
    const std::vector<Vec2> shape = bench::WavyBody(kStrokePoints + 1);
    for (int s = 0; s < strokes; ++s) {
      const Vec2 start{-4.0f + static_cast<float>(s % 5) * 1.6f, -6.5f + static_cast<float>(s / 5) * 0.34f};
      auto pointTo = [&](Vec2 p) { pointer->transform().SetPosition({start.x + p.x, start.y + p.y, -10}); };
      pointTo(shape[0]);
      manager->StartStroke();
      for (int i = 1; i <= kStrokePoints; ++i) {
        pointTo(shape[i]);
        manager->DrawVisibleLine();
      }
      manager->TouchEnded();
    }
    camera = Camera::Main(engine);
    Frames(3);
  }
  // A camera that moves by a hair every frame: every frame has something
  // new to draw, as a scrolling or shaking view does.
  void Wobble() {
    wobble = !wobble;
    camera->transform().SetPosition({wobble ? 0.001f : 0.0f, 0, -10});
  }
  Camera* camera = nullptr;
  bool wobble = false;
};

void WholeFrames(benchmark::State& state, int strokes) {
  StrokedLevel level(strokes);
  if (!level.loaded || !level.camera) return state.SkipWithError("Level1 did not load");
  state.SetLabel(bench::TargetLabel());
  for (auto _ : state) {
    level.Wobble();
    level.Frames(1);
  }
}

void DrawOnly(benchmark::State& state, int strokes) {
  StrokedLevel level(strokes);
  if (!level.loaded || !level.camera) return state.SkipWithError("Level1 did not load");
  state.SetLabel(bench::TargetLabel());
  SceneRenderer renderer(level.engine);
  for (auto _ : state) {
    level.Wobble();
    renderer.Draw(*level.target);
    level.engine.ui().Draw(*level.target);
    level.target->Present();
  }
}

void BM_Frame200Strokes(benchmark::State& state) { WholeFrames(state, kStrokes); }
BENCHMARK(BM_Frame200Strokes)->Unit(benchmark::kMillisecond);
void BM_FrameEmptyLevel(benchmark::State& state) { WholeFrames(state, 0); }
BENCHMARK(BM_FrameEmptyLevel)->Unit(benchmark::kMillisecond);
void BM_Draw200Strokes(benchmark::State& state) { DrawOnly(state, kStrokes); }
BENCHMARK(BM_Draw200Strokes)->Unit(benchmark::kMillisecond);
void BM_DrawEmptyLevel(benchmark::State& state) { DrawOnly(state, 0); }
BENCHMARK(BM_DrawEmptyLevel)->Unit(benchmark::kMillisecond);

// The menu left alone: frames in which nothing on the screen changes.
void IdleMenu(benchmark::State& state, bool grid) {
  Screen menu("Start");
  if (!menu.loaded) return state.SkipWithError("Start did not load");
  state.SetLabel(bench::TargetLabel());
  menu.Frames(2);
  if (grid) StartControl::control->ShowSelectLevelUI();
  menu.Frames(5);
  for (auto _ : state) menu.Frames(1);
}

void BM_GridIdleFrame(benchmark::State& state) { IdleMenu(state, true); }
BENCHMARK(BM_GridIdleFrame)->Unit(benchmark::kMicrosecond);
void BM_TitleIdleFrame(benchmark::State& state) { IdleMenu(state, false); }
BENCHMARK(BM_TitleIdleFrame)->Unit(benchmark::kMicrosecond);

// A drawing level left alone, untouched or solved: once the completed
// panel's stars and the goal's confetti have played out, a frame should cost
// what an untouched level's does.
void IdleLevel(benchmark::State& state, bool solved) {
  Screen level("Level1");
  if (!level.loaded) return state.SkipWithError("Level1 did not load");
  state.SetLabel(bench::TargetLabel());
  level.Frames(2);
  if (solved) {
    Settings::control->isLevelCompleted = true;
    GoalBurst::At({0, 0});
  }
  level.Frames(300);  // five seconds: everything has played and the ball sleeps
  for (auto _ : state) level.Frames(1);
}

void BM_SolvedLevelIdleFrame(benchmark::State& state) { IdleLevel(state, true); }
BENCHMARK(BM_SolvedLevelIdleFrame)->Unit(benchmark::kMicrosecond);
void BM_LevelIdleFrame(benchmark::State& state) { IdleLevel(state, false); }
BENCHMARK(BM_LevelIdleFrame)->Unit(benchmark::kMicrosecond);

// Level 1 touched once on its ground, which refuses the start and flashes
// for `flashSeconds` (0: the mark goes at once), then left until the flash
// and the bodies the touch let go are done.
void IdleAfterRefusedStart(benchmark::State& state, float flashSeconds) {
  Screen level("Level1");
  if (!level.loaded) return state.SkipWithError("Level1 did not load");
  state.SetLabel(bench::TargetLabel());
  level.Frames(2);
  auto* cues = level.engine.scene().Find("DrawingManager")->GetComponent<StrokeCues>();
  const Camera* camera = Camera::Main(level.engine);
  if (!cues || !camera) return state.SkipWithError("Level1 has no stroke cues");
  cues->hold = 0;
  cues->fade = flashSeconds;
  const Vec2 ground = camera->WorldToScreenPoint(level.engine.scene().Find("Ground")->transform().position()).xy();
  level.engine.input().FingerDown(0, ground);
  level.Frames(1);
  level.engine.input().FingerUp(0, ground);
  level.Frames(300);
  for (auto _ : state) level.Frames(1);
}

void BM_LevelIdleAfterFlash(benchmark::State& state) { IdleAfterRefusedStart(state, 0.6f); }
BENCHMARK(BM_LevelIdleAfterFlash)->Unit(benchmark::kMicrosecond);
void BM_LevelIdleNoFlash(benchmark::State& state) { IdleAfterRefusedStart(state, 0); }
BENCHMARK(BM_LevelIdleNoFlash)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  // The menu reads and writes the progress file: keep the player's own out of it.
  std::random_device rd;
  const auto data = std::filesystem::temp_directory_path() / ("ideora-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(data);
  setenv("IDEORA_DATA_DIR", data.c_str(), 1);
  const int status = ideora::bench::RunWithRatios(argc, argv,
                                                  {{"BM_Frame200Strokes", "BM_FrameEmptyLevel"},
                                                   {"BM_Draw200Strokes", "BM_DrawEmptyLevel"},
                                                   {"BM_GridIdleFrame", "BM_TitleIdleFrame"},
                                                   {"BM_SolvedLevelIdleFrame", "BM_LevelIdleFrame"},
                                                   {"BM_LevelIdleAfterFlash", "BM_LevelIdleNoFlash"}});
  std::filesystem::remove_all(data);
  return status;
}
