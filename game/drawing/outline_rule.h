#pragma once
// The outline rule with a memory: while a finger draws, only the stroke's
// last cross-sections change from one sample to the next, so each call
// computes the cross-sections from the first body point that differs from
// the last call's and reuses the rest. The result is bit for bit what
// building from scratch gives, whatever the caller changed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace ideora {

class OutlineRule {
 public:
  // Writes into `outline` the outline of points[0..count), empty below two points:
  // P_k - o_k ... P_0 - o_0, P_0 + o_0 ... P_k + o_k, where o_i is the half
  // width along the cross-section of the segment from P_i (the last point
  // takes the last segment's); `angle` gets the last segment's angle
  // (radians). Returns how many leading cross-sections (P_i - o_i, P_i + o_i
  // for i = 0, 1, ...) are as the previous call left them; the angle is
  // left as it is when there is no segment.
  std::size_t Build(const std::vector<Vec2>& points, std::size_t count, float widthStart, float widthEnd,
                    std::vector<Vec2>& outline, float& angle);

 private:
  struct Turn {
    float angle, cosine, sine;
  };
  std::vector<Vec2> body_;          // the points of the last call
  std::vector<Turn> turns_;         // of each segment of body_
  std::vector<Vec2> minus_, plus_;  // P_i - o_i and P_i + o_i of each point of body_
  std::uint32_t widthStart_ = 0, widthEnd_ = 0;  // the last call's, as bits
};

}  // namespace ideora
