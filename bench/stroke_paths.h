#pragma once
// The stroke the benchmarks draw: body points a little over the 0.2 sample
// distance apart along a gently waving path, as a finger makes them.
#include <cmath>
#include <vector>

#include "platform/core/math.h"

namespace ideora::bench {

inline std::vector<Vec2> WavyBody(int points) {
  std::vector<Vec2> body = {{0, 0}};
  float heading = 0;
  for (int i = 1; i < points; ++i) {
    heading = 0.9f * std::sin(0.15f * static_cast<float>(i));
    body.push_back(body.back() + Vec2{std::cos(heading), std::sin(heading)} * 0.21f);
  }
  return body;
}

}  // namespace ideora::bench
