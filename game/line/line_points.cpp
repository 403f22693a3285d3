/*
 * Keeps the drawn points twice, as an ordered list and as a hash set. Add and Clear must change
 * both together, or Contains no longer matches the list.
 */
#include "game/line/line_points.h"

#include "platform/core/bit_cast.h"

namespace ideora::line {
namespace {

// -0 and +0 compare equal, so they must hash alike.
std::uint32_t Bits(float f) { return bit_cast<std::uint32_t>(f + 0.0f); }

}  // namespace

std::size_t LinePoints::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = Bits(k.p.x);
  // Multiplying between coordinates makes their order count; the final shift folds high bits into
  // the low ones.
  h = h * 0x9E3779B97F4A7C15ull ^ Bits(k.p.y);
  h = h * 0x9E3779B97F4A7C15ull ^ Bits(k.p.z);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

void LinePoints::Add(Vec3 p) {
  points_.push_back(p);
  seen_.insert(Key{p});
}

void LinePoints::Clear() {
  points_.clear();
  seen_.clear();
}

std::vector<Vec2> LinePoints::Flat() const {
  std::vector<Vec2> out;
  out.reserve(points_.size());
  for (const Vec3& p : points_) out.push_back(p.xy());
  return out;
}

}  // namespace ideora::line
