#pragma once
// Where the drawing benchmarks draw: a 720x1280 offscreen frame (SDL's
// software renderer), or a real window with IDEORA_BENCH_TARGET=window (run
// it under xvfb-run for the software GL figures).
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/offscreen_target.h"
#include "platform/render/window_target.h"

namespace ideora::bench {

inline bool WantsWindow() {
  const char* target = std::getenv("IDEORA_BENCH_TARGET");
  return target && std::string(target) == "window";
}

inline const char* TargetLabel() { return WantsWindow() ? "window" : "offscreen"; }

inline std::unique_ptr<RenderTarget> MakeTarget(Log& log) {
  if (WantsWindow()) {
    WindowOptions options;
    options.size = {720, 1280};
    options.fitToDesktop = false;
    options.vsync = false;  // measure the drawing, not the wait for the screen
    return WindowTarget::Create(options, log);
  }
  return OffscreenTarget::Create(720, 1280, log);
}

}  // namespace ideora::bench
