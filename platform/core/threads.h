#pragma once
// Whether this build can start threads. A browser page served without
// cross-origin isolation has none, so work that runs beside the frame loop
// elsewhere runs on the main thread there, in the frames it would have waited.
#include <future>

namespace ideora {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

// How to start background work: on its own thread, or deferred to the first
// frame that asks for its result.
inline constexpr std::launch kBackgroundLaunch = kHasThreads ? std::launch::async : std::launch::deferred;

}  // namespace ideora
