#pragma once
// A random source whose draws are the same on every compiler and library:
// the standard distributions are not, and a search must repeat from its seed.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ideora {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  // A source for one part of a search (a level, a family): the same whatever else is drawn.
  SeededRandom(std::uint64_t seed, std::uint64_t part, std::uint64_t subpart = 0)
      : state_(seed ^ Mix(part * 0x9e3779b97f4a7c15ull + subpart + 1)) {}

  std::uint64_t Next() { return Mix(state_ += 0x9e3779b97f4a7c15ull); }
  // In [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  float Uniform(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
  int Index(int n) { return static_cast<int>(Unit() * n); }
  // Normally distributed with mean 0 (Box-Muller).
  float Normal(float spread) {
    const double u = 1.0 - Unit();  // in (0, 1], so the logarithm is finite
    return spread * static_cast<float>(std::sqrt(-2.0 * std::log(u)) * std::cos(2 * std::numbers::pi * Unit()));
  }

 private:
  // SplitMix64's finaliser.
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

}  // namespace ideora
