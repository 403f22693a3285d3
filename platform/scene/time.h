#pragma once
// Game time. Game code never reads the wall clock: everything counts in
// seconds of game time, which a fixed --dt makes deterministic.

namespace ideora {

struct Time {
  // The scene's clock: it stands still while a full-screen ad covers the
  // game, so nothing behind the ad moves, counts down or waits out.
  double time = 0;            // seconds since start, at the start of this frame
  float deltaTime = 0;        // seconds of this frame, 0 under a covering ad
  // Every frame's seconds, also those under an ad: the ads' own clock.
  double unscaledTime = 0;
  double fixedTime = 0;       // seconds, time of the current (or last) fixed step
  float fixedDeltaTime = 0.02f;
  long long frameCount = 0;
  bool inFixedStep = false;

  // The clock a routine's wait counts from: fixed time during physics steps.
  double now() const { return inFixedStep ? fixedTime : time; }
};

}  // namespace ideora
