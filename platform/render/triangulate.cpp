#include "platform/render/triangulate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ideora {
namespace {

float SignedArea(std::span<const Vec2> p) {
  float twice = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) twice += Cross(p[j], p[i]);
  return twice / 2;
}

// Twice the signed area of the triangle; positive when a, b, c turn left.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - a); }

// Inclusive of the edges, so a vertex touching the ear's diagonal blocks it:
// clipping that ear would leave a triangle poking outside the outline.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

class EarClipper {
 public:
  EarClipper(std::span<const Vec2> points, std::vector<Triangle>& out)
      : p_(points), out_(out), ring_(points.size()) {
    std::iota(ring_.begin(), ring_.end(), 0);
    // Work counter-clockwise so "convex" is always a left turn.
    if (SignedArea(points) < 0) std::reverse(ring_.begin(), ring_.end());
  }

  void Run() {
    size_t misses = 0;  // corners tried since the last clip
    size_t i = 0;
    while (ring_.size() > 3) {
      if (i >= ring_.size()) i = 0;
      if (TryClip(i)) {
        misses = 0;
        continue;  // ring_[i] is now the next corner
      }
      if (++misses > ring_.size()) {
        FanRemainder();
        return;
      }
      ++i;
    }
    Emit(ring_[0], ring_[1], ring_[2]);
  }

 private:
  bool TryClip(size_t i) {
    const size_t n = ring_.size();
    const int a = ring_[(i + n - 1) % n], b = ring_[i], c = ring_[(i + 1) % n];
    const float turn = Turn(p_[a], p_[b], p_[c]);
    if (turn <= kFlat * Scale(a, b, c)) {
      if (std::abs(turn) > kFlat * Scale(a, b, c)) return false;  // reflex corner
      ring_.erase(ring_.begin() + static_cast<long>(i));         // flat: drop, draw nothing
      return true;
    }
    for (int k : ring_) {
      if (k == a || k == b || k == c) continue;
      const Vec2 q = p_[k];
      if (q == p_[a] || q == p_[b] || q == p_[c]) continue;  // a repeated point, not an obstacle
      if (InsideTriangle(q, p_[a], p_[b], p_[c])) return false;
    }
    Emit(a, b, c);
    ring_.erase(ring_.begin() + static_cast<long>(i));
    return true;
  }

  // Squared length of the longer leg, so the flatness test is scale-free.
  float Scale(int a, int b, int c) const {
    const Vec2 u = p_[a] - p_[b], v = p_[c] - p_[b];
    return std::max(Dot(u, u), Dot(v, v));
  }

  void FanRemainder() {
    for (size_t k = 1; k + 1 < ring_.size(); ++k) Emit(ring_[0], ring_[k], ring_[k + 1]);
  }

  void Emit(int a, int b, int c) {
    if (std::abs(Turn(p_[a], p_[b], p_[c])) > kFlat * Scale(a, b, c)) out_.push_back({a, b, c});
  }

  static constexpr float kFlat = 1e-6f;
  std::span<const Vec2> p_;
  std::vector<Triangle>& out_;
  std::vector<int> ring_;
};

}  // namespace

void TriangulatePolygon(std::span<const Vec2> outline, std::vector<Triangle>& out) {
  if (outline.size() < 3) return;
  EarClipper(outline, out).Run();
}

}  // namespace ideora
