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

#include "bench/frame_scenes.h"
#include "bench/ratio_reporter.h"
#include "game/drawing/drawing_manager.h"
#include "game/drawing/stroke_cues.h"
#include "game/goals/goal_burst.h"
#include "game/state/settings.h"
#include "platform/engine/scene_renderer.h"
#include "platform/render/camera_component.h"
#include "platform/ui/ui_system.h"

namespace ideora {
namespace {

using bench::kStrokes;
using bench::Screen;
using bench::StrokedLevel;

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
void IdleMenu(benchmark::State& state, Screen& menu) {
  if (!menu.loaded) return state.SkipWithError("Start did not load");
  state.SetLabel(bench::TargetLabel());
  for (auto _ : state) menu.Frames(1);
}

void BM_GridIdleFrame(benchmark::State& state) {
  bench::IdleGrid grid;
  IdleMenu(state, grid);
}
BENCHMARK(BM_GridIdleFrame)->Unit(benchmark::kMicrosecond);
void BM_TitleIdleFrame(benchmark::State& state) {
  Screen title("Start");
  if (title.loaded) title.Frames(7);  // as long as the grid is given to settle
  IdleMenu(state, title);
}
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
