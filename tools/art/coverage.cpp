#include "tools/art/coverage.h"

#include <algorithm>
#include <cmath>

namespace ideora::art {
namespace {

// A running-sum box blur of one row or column: `count` values `stride`
// apart, each replaced by the mean of the 2r+1 around it (zero beyond the
// ends, so a shadow fades out at the frame rather than smearing its edge).
void BoxPass(float* values, int count, int stride, int r, std::vector<float>& scratch) {
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = values[static_cast<size_t>(i) * stride];
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  double sum = 0;
  for (int i = 0; i <= r && i < count; ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    values[static_cast<size_t>(i) * stride] = static_cast<float>(sum) * norm;
    if (i + r + 1 < count) sum += scratch[i + r + 1];
    if (i - r >= 0) sum -= scratch[i - r];
  }
}

}  // namespace

Coverage Union(const Coverage& a, const Coverage& b) {
  Coverage out = a;
  for (size_t i = 0; i < out.values.size(); ++i) out.values[i] = std::max(a.values[i], b.values[i]);
  return out;
}

Coverage Shifted(const Coverage& c, Vec2 offset) {
  const int dx = static_cast<int>(std::lround(offset.x)), dy = static_cast<int>(std::lround(offset.y));
  Coverage out(c.width, c.height);
  for (int y = 0; y < c.height; ++y) {
    const int from = y - dy;
    if (from < 0 || from >= c.height) continue;
    for (int x = 0; x < c.width; ++x) {
      const int fx = x - dx;
      if (fx >= 0 && fx < c.width) out.at(x, y) = c.at(fx, from);
    }
  }
  return out;
}

Coverage Blurred(const Coverage& c, float radius) {
  // Three boxes of width w have variance 3 (w^2 - 1) / 12; for a standard
  // deviation of radius / 2 that makes w = sqrt(radius^2 + 1).
  const int r = static_cast<int>(std::lround((std::sqrt(radius * radius + 1) - 1) / 2));
  if (r <= 0) return c;
  Coverage out = c;
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < out.height; ++y) BoxPass(&out.at(0, y), out.width, 1, r, scratch);
    for (int x = 0; x < out.width; ++x) BoxPass(&out.at(x, 0), out.height, out.width, r, scratch);
  }
  return out;
}

}  // namespace ideora::art
