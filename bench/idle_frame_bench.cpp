// What an idle screen costs the whole process, per frame: the CPU time of
// every thread (the audio device's mixing thread too) from one frame's start
// to the next, with frames paced at 60 a second as a window's are. The level
// grid is left alone with the audio device open as the game opens it (SDL's
// dummy driver unless SDL_AUDIODRIVER names another), against the same grid
// on an engine without a device, and against a bare frame: an engine with an
// empty scene. Frames are drawn into a 720x1280 offscreen frame.
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "bench/frame_scenes.h"
#include "bench/ratio_reporter.h"
#include "game/register_game.h"
#include "game/screens/start_control.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"

namespace ideora {
namespace {

using bench::kDt;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
constexpr int kFrames = 180;  // three seconds of frames per round

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Screen { Grid, Bare };

// An engine drawing into its own frame, its scene loaded and settled.
struct IdleScreen {
  IdleScreen(Screen screen, bool withAudio) : engine(GameRegistry(), bench::Options()) {
    engine.log().MuteStderr(true);
    FontLibrary::Shared().WaitUntilLoaded();  // its loading thread would count otherwise
    target = OffscreenTarget::Create(720, 1280, engine.log());
    if (!target) return;
    engine.SetRenderTarget(target.get());
    if (withAudio && !engine.audio().Open()) return;
    if (screen == Screen::Bare) {
      ready = engine.scenes().LoadNowFromJson("Bare", R"({"objects": []})");
      return;
    }
    if (!engine.scenes().LoadNow("Start")) return;
    Frames(2);
    StartControl::control->ShowSelectLevelUI();
    Frames(5);
    ready = true;
  }
  ~IdleScreen() { engine.SetRenderTarget(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(kDt);
      target->Present();
    }
  }
  EngineRoot engine;
  std::unique_ptr<RenderTarget> target;
  bool ready = false;
};

void PacedIdleFrames(benchmark::State& state, Screen screen, bool withAudio) {
  IdleScreen idle(screen, withAudio);
  if (!idle.ready) return state.SkipWithError("the screen could not be set up (no audio device?)");
  auto next = std::chrono::steady_clock::now();
  auto pacedFrame = [&] {
    const double start = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    idle.Frames(1);
    next += kFramePeriod;
    std::this_thread::sleep_until(next);
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start;
  };
  // A second unmeasured first: the first rounds of a process run slower
  // (caches, pages of the new frame), which would favour the later ones.
  for (int i = 0; i < 60; ++i) pacedFrame();
  const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), own = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) state.SetIterationTime(pacedFrame());
  // The other threads' share (the mixing thread's), which the frame
  // thread's own noise would hide in the time.
  const double others = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own);
  state.counters["other_threads_us"] = benchmark::Counter(others * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["audio_resting"] = idle.engine.audio().isResting() ? 1 : 0;
}

void BM_IdleGridWithAudio(benchmark::State& state) { PacedIdleFrames(state, Screen::Grid, true); }
BENCHMARK(BM_IdleGridWithAudio)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
void BM_IdleGridSilent(benchmark::State& state) { PacedIdleFrames(state, Screen::Grid, false); }
BENCHMARK(BM_IdleGridSilent)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
void BM_BareFrame(benchmark::State& state) { PacedIdleFrames(state, Screen::Bare, false); }
BENCHMARK(BM_BareFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

// The name a paced benchmark's run is reported under.
std::string Paced(const std::string& name) { return name + "/iterations:" + std::to_string(kFrames) + "/manual_time"; }

}  // namespace ideora

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The menu reads and writes the progress file: keep the player's own out of it.
  std::random_device rd;
  const auto data = std::filesystem::temp_directory_path() / ("ideora-bench-" + std::to_string(rd()));
  std::filesystem::create_directories(data);
  setenv("IDEORA_DATA_DIR", data.c_str(), 1);
  const int status = ideora::bench::RunWithRatios(argc, argv,
                                                  {{ideora::Paced("BM_IdleGridWithAudio"), ideora::Paced("BM_IdleGridSilent")},
                                                   {ideora::Paced("BM_IdleGridWithAudio"), ideora::Paced("BM_BareFrame")}});
  std::filesystem::remove_all(data);
  return status;
}
