#include "game/drawing/outline_rule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/bit_cast.h"

namespace ideora {
namespace {

// π/2 as the 32-bit float the outline rule adds.
constexpr float kHalfPi = 1.5707964f;

// How many leading points of a and b are the same bits (so -0 differs from
// 0: either would give other outline bits). Blocks are compared at once,
// since a stroke's points are nearly all as they were.
std::size_t SamePrefix(const Vec2* a, const Vec2* b, std::size_t n) {
  constexpr std::size_t kBlock = 64;
  std::size_t same = 0;
  while (same + kBlock <= n && std::memcmp(a + same, b + same, kBlock * sizeof(Vec2)) == 0) same += kBlock;
  while (same < n && std::memcmp(a + same, b + same, sizeof(Vec2)) == 0) ++same;
  return same;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

std::size_t OutlineRule::Build(const std::vector<Vec2>& points, std::size_t count, float widthStart, float widthEnd,
                                 std::vector<Vec2>& outline, float& angle) {
  if (count < 2) {
    outline.clear();
    body_.clear();  // the next outline keeps nothing of this empty one
    return 0;
  }
  const std::size_t k = count - 1;
  const std::size_t same = SamePrefix(points.data(), body_.data(), std::min(count, body_.size()));
  // A segment's turn holds while both its ends do.
  const std::size_t sameTurns = same > 0 ? std::min(same - 1, turns_.size()) : 0;
  // A cross-section before the last depends on its point, its segment's
  // turn and its half width; the half widths hold while the widths do and,
  // unless they are equal, while the stroke keeps its length.
  const bool sameWidths = bit_cast<std::uint32_t>(widthStart) == widthStart_ &&
                          bit_cast<std::uint32_t>(widthEnd) == widthEnd_;
  const bool sameHalfWidths = sameWidths && (widthStart == widthEnd || count == body_.size());
  const std::size_t kept = sameHalfWidths ? sameTurns : 0;

  body_.resize(same);
  body_.insert(body_.end(), points.begin() + static_cast<std::ptrdiff_t>(same),
               points.begin() + static_cast<std::ptrdiff_t>(count));
  widthStart_ = bit_cast<std::uint32_t>(widthStart);
  widthEnd_ = bit_cast<std::uint32_t>(widthEnd);
  turns_.resize(sameTurns);
  for (std::size_t i = sameTurns; i < k; ++i) {
    const Vec2 from = body_[i], to = body_[i + 1];
    const float a = std::atan2(from.y - to.y, from.x - to.x) + kHalfPi;
    turns_.push_back({a, std::cos(a), std::sin(a)});
  }
  minus_.resize(kept);
  plus_.resize(kept);
  for (std::size_t i = kept; i <= k; ++i) {
    const Turn& turn = turns_[std::min(i, k - 1)];
    // With equal widths the lerp is the width itself, exactly.
    const float h = widthStart == widthEnd ? 0.5f * widthStart
                                           : 0.5f * Lerp(widthStart, widthEnd, static_cast<float>(i) / static_cast<float>(k));
    const Vec2 o{h * turn.cosine, h * turn.sine};
    minus_.push_back(body_[i] - o);
    plus_.push_back(body_[i] + o);
  }
  angle = turns_[k - 1].angle;
  outline.resize(2 * count);
  std::reverse_copy(minus_.begin(), minus_.end(), outline.begin());
  std::copy(plus_.begin(), plus_.end(), outline.begin() + static_cast<std::ptrdiff_t>(count));
  return kept;
}

}  // namespace ideora
