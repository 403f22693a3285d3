#pragma once
// Game time. Game code never reads the wall clock: everything counts in
// seconds of game time, which a fixed --dt makes deterministic.

namespace ideora {

struct Time {
  double time = 0;            // seconds since start, at the start of this frame
  float deltaTime = 0;        // seconds of this frame
  double fixedTime = 0;       // seconds, time of the current (or last) fixed step
  float fixedDeltaTime = 0.02f;
  long long frameCount = 0;
  bool inFixedStep = false;

  // The clock a routine's wait counts from: fixed time during physics steps.
  double now() const { return inFixedStep ? fixedTime : time; }
};

}  // namespace ideora
