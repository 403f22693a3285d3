#pragma once
// The building blocks of the synthesised sounds: noise, oscillators,
// envelopes, filters and a small room. Everything is plain arithmetic on
// floats with fixed seeds, so one build always writes the same bytes.
#include <cmath>
#include <cstdint>
#include <vector>

namespace ideora::synth {

constexpr int kSampleRate = 44100;  // Hz, what the game's mixer runs at
constexpr double kTwoPi = 6.283185307179586;

using Samples = std::vector<float>;  // mono, -1..1

inline int SampleCount(double seconds) { return static_cast<int>(seconds * kSampleRate + 0.5); }
inline double TimeOf(int sample) { return static_cast<double>(sample) / kSampleRate; }

// White noise in -1..1. A seeded xorshift rather than <random>, whose
// distributions differ between standard libraries.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next();

 private:
  std::uint32_t state_;
};

// A phase that follows a frequency changing from sample to sample (glides,
// vibrato) without jumps. Radians, kept within one turn.
class Phase {
 public:
  double Advance(double hz);

 private:
  double radians_ = 0;
};

// A sawtooth built from its harmonics below the Nyquist frequency, so that it
// buzzes without the aliasing hiss of a naive ramp.
float BandLimitedSaw(double radians, double hz, int maxHarmonics);

// Rises linearly over `attack` seconds, then falls exponentially with time
// constant `decay` seconds. 0 before the start.
float AttackDecay(double t, double attack, double decay);

// Exponential glide from `from` to `to` with time constant `tau` seconds.
inline double Glide(double t, double from, double to, double tau) { return to + (from - to) * std::exp(-t / tau); }

// State-variable filter in its topology-preserving form: stays stable when
// the cutoff moves every sample, which the swept sounds need.
class StateVariableFilter {
 public:
  struct Outputs {
    float low, band, high;
  };
  Outputs Process(float in, double cutoffHz, double q);

 private:
  double ic1_ = 0, ic2_ = 0;
};

// A small room (four damped combs, then two all-passes) mixed in at `wet`,
// 0..1. The output is as long as the input: leave silence for the tail.
Samples Reverb(const Samples& dry, float wet, float roomSize, float damping);

// Scales so that the loudest sample reaches `peak` (0..1).
void Normalize(Samples& samples, float peak);
// Ramps the first and last `seconds` from and to zero, so a clip never starts
// or ends on a step the ear hears as a click.
void FadeEdges(Samples& samples, double inSeconds, double outSeconds);

// Adds `source` into `target` from sample `at`, scaled by `gain`.
void MixInto(Samples& target, const Samples& source, int at, float gain);

}  // namespace ideora::synth

