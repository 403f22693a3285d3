// The frame benchmarks' scenes drawn in a browser page (bench/web/figures.js
// opens it in headless Chromium): the level with 200 held strokes and the
// idle level grid, the same pictures bench/frame_bench.cpp measures natively,
// drawn into the page's canvas through WebGL. Each frame waits for the GPU
// (a one-pixel read), so the figure is the frame's whole cost, not the
// time to queue its commands; that wait alone is measured too (GpuWait). Prints one line a scene:
//   ideora-bench: <name> frames=<n> mean_ms=<m> median_ms=<d>
// and "ideora-bench: done".
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/frame_scenes.h"

namespace {

constexpr int kWarmup = 30;
constexpr int kFrames = 200;

void Measure(const char* name, const std::function<void()>& frame) {
  std::uint8_t pixel[4];
  for (int i = 0; i < kWarmup; ++i) frame();
  std::vector<double> ms;
  for (int i = 0; i < kFrames; ++i) {
    const double start = emscripten_get_now();
    frame();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    ms.push_back(emscripten_get_now() - start);
  }
  double sum = 0;
  for (const double m : ms) sum += m;
  std::sort(ms.begin(), ms.end());
  std::printf("ideora-bench: %s frames=%d mean_ms=%.4f median_ms=%.4f\n", name, kFrames, sum / kFrames, ms[ms.size() / 2]);
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "emscripten", 0);
  setenv("IDEORA_BENCH_TARGET", "window", 1);  // the page's canvas
  mkdir("/bench-data", 0755);
  setenv("IDEORA_DATA_DIR", "/bench-data", 1);  // progress of its own, in memory
  {
    ideora::bench::StrokedLevel level(ideora::bench::kStrokes);
    if (!level.loaded || !level.camera) {
      std::printf("ideora-bench: failed: Level1 did not load\n");
      return 1;
    }
    Measure("Frame200Strokes", [&] {
      level.Wobble();
      level.Frames(1);
    });
  }
  {
    ideora::bench::IdleGrid grid;
    if (!grid.loaded) {
      std::printf("ideora-bench: failed: Start did not load\n");
      return 1;
    }
    Measure("GridIdleFrame", [&] { grid.Frames(1); });
    // What the wait for the GPU costs by itself, within each figure above.
    Measure("GpuWait", [] {});
  }
  std::printf("ideora-bench: done\n");
  return 0;
}
