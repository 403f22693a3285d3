// The menu's first frame after launch, and a level's background load, each
// against loading the same scene at once.
#include "bench/ratio_reporter.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/offscreen_target.h"

namespace ideora {
namespace {

EngineOptions Options() {
  std::string error;
  auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
  return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
}

// Launch: an engine drawing into a 720x1280 frame, the menu loaded, one frame
// drawn (the font is still being read on its worker thread: labels wait for
// it instead of the frame).
void BM_MenuLaunchAndFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    EngineRoot engine(GameRegistry(), Options());
    engine.log().MuteStderr(true);
    auto target = OffscreenTarget::Create(720, 1280, engine.log());
    engine.SetRenderTarget(target.get());
    engine.scenes().LoadNow("Start");
    engine.Frame(1.0f / 60);
    state.PauseTiming();
    engine.SetRenderTarget(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuLaunchAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MenuLoadAtOnce(benchmark::State& state) {
  for (auto _ : state) {
    EngineRoot engine(GameRegistry(), Options());
    engine.log().MuteStderr(true);
    engine.scenes().LoadNow("Start");
  }
}
BENCHMARK(BM_MenuLoadAtOnce)->Unit(benchmark::kMillisecond);

// From the tap to the level being there, the menu running frames meanwhile.
void BM_LevelBackgroundLoad(benchmark::State& state) {
  EngineRoot engine(GameRegistry(), Options());
  engine.log().MuteStderr(true);
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadNow("Start");
    state.ResumeTiming();
    auto op = engine.scenes().LoadSceneAsync("Level1");
    while (!op->isDone) {
      engine.Frame(1.0f / 60);
      ++frames;
    }
  }
  state.counters["menu_frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelBackgroundLoad)->Unit(benchmark::kMillisecond);

void BM_LevelLoadAtOnce(benchmark::State& state) {
  EngineRoot engine(GameRegistry(), Options());
  engine.log().MuteStderr(true);
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadNow("Start");
    state.ResumeTiming();
    engine.scenes().LoadNow("Level1");
  }
}
BENCHMARK(BM_LevelLoadAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(argc, argv,
                                      {{"BM_MenuLaunchAndFirstFrame", "BM_MenuLoadAtOnce"},
                                       {"BM_LevelBackgroundLoad", "BM_LevelLoadAtOnce"}});
}
