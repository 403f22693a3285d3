#pragma once
// Easing curves for per-frame animation of interface elements: each maps a
// share of an animation's time, 0..1, to a share of its way (clamped).
#include <algorithm>

namespace ideora {

// Overshoots by about a tenth and settles: a small bounce at the end.
inline float EaseOutBack(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kOvershoot = 1.70158f;
  const float u = t - 1;
  return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
}

// Starts and ends gently.
inline float EaseInOutCubic(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t < 0.5f ? 4 * t * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) * (-2 * t + 2) / 2;
}

}  // namespace ideora
