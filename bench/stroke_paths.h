#pragma once
// The strokes the benchmarks draw, as body points a little over the 0.2
// sample distance apart, as a finger makes them.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace ideora::bench {

constexpr float kSampleSpacing = 0.21f;

// A gently waving path.
inline std::vector<Vec2> WavyBody(int points) {
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0;
  for (int i = 1; i < points; ++i) {
    heading = 0.9f * std::sin(0.15f * static_cast<float>(i));
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * kSampleSpacing);
  }
  return body;
}

// A scribble over a patch about three units wide that keeps crossing
// itself: the heading swings hard and the path is pulled back toward the
// patch's centre, as a hand scrubbing back and forth does.
inline std::vector<Vec2> ScribbleBody(int points) {
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0;
  for (int i = 1; i < points; ++i) {
    const Vec2 p = body.back();
    heading += 0.55f * std::sin(0.37f * static_cast<float>(i)) + 0.3f;
    Vec2 step{std::cos(heading), std::sin(heading)};
    if (Length(p) > 1.5f) step = (step - p * (0.6f / Length(p)));  // turn back toward the middle
    body.push_back(p + step * (kSampleSpacing / Length(step)));
  }
  return body;
}

// Stroke `index` of a fixed playing session: lines, arcs, zigzags and loops
// of one to four units, in body points relative to their first point.
inline std::vector<Vec2> SessionStroke(int index) {
  std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(index + 1);
  const auto random = [&state] {  // uniform in [0, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  std::vector<Vec2> body = {{0, 0}};
  float heading = random() * 2 * kPi;
  const int points = 6 + static_cast<int>(random() * 14);
  const int kind = index % 4;
  const float bend = (random() - 0.5f) * 0.5f;
  for (int i = 1; i < points; ++i) {
    switch (kind) {
      case 0: heading += 0.02f * (random() - 0.5f); break;        // a line, a little shaky
      case 1: heading += bend; break;                              // an arc
      case 2: heading += (i % 4 == 0) ? 2.0f : 0.0f; break;       // a zigzag
      default: heading += 0.5f; break;                             // a loop that closes on itself
    }
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * kSampleSpacing);
  }
  return body;
}

}  // namespace ideora::bench
