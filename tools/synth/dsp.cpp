/*
 * Makes and shapes sound sample by sample, then finishes whole buffers. Noise, Phase and
 * StateVariableFilter carry state between calls, so each voice needs its own object, called once
 * per sample in order, while BandLimitedSaw and AttackDecay depend on their arguments alone.
 * Reverb returns a new buffer; Normalize, FadeEdges and MixInto change the one they are given.
 */
#include "tools/synth/dsp.h"

#include <algorithm>

namespace ideora::synth {

float Noise::Next() {
  // These steps never turn a nonzero state into zero. A zero state would repeat forever, hence the
  // constructor swaps seed 0 for 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fill a float's mantissa exactly.
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

double Phase::Advance(double hz) {
  // The phase before the step is returned, so a new Phase starts at exactly 0.
  const double now = radians_;
  radians_ += kTwoPi * hz / kSampleRate;
  if (radians_ >= kTwoPi) radians_ -= kTwoPi * std::floor(radians_ / kTwoPi);
  return now;
}

float BandLimitedSaw(double radians, double hz, int maxHarmonics) {
  // `hz` must be above zero. At 5000 Hz only 4 harmonics fit below 22050 Hz; at 310 Hz 71 would
  // fit, and `maxHarmonics` sets the limit if it is smaller.
  const int below = static_cast<int>(0.5 * kSampleRate / hz);
  const int harmonics = std::clamp(below, 1, maxHarmonics);
  double sum = 0;
  for (int k = 1; k <= harmonics; ++k) sum += std::sin(k * radians) / k;
  return static_cast<float>(sum * (2.0 / 3.141592653589793));
}

float AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

StateVariableFilter::Outputs StateVariableFilter::Process(float in, double cutoffHz, double q) {
  // The tangent grows without bound towards half the sample rate, so the cutoff is held to 0.45 of
  // the rate.
  const double g = std::tan(3.141592653589793 * std::min(cutoffHz, 0.45 * kSampleRate) / kSampleRate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = in - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // The state moves on only now, because v1 and v2 above are computed from its old values.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

namespace {

class Comb {
 public:
  explicit Comb(int length) : buffer_(length, 0.0f) {}
  float Process(float in, float feedback, float damping) {
    const float out = buffer_[at_];
    store_ = out * (1 - damping) + store_ * damping;  // high frequencies die first, as in a real room
    buffer_[at_] = in + store_ * feedback;
    at_ = (at_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
  float store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(int length) : buffer_(length, 0.0f) {}
  // A lone 1 comes out as -1 at once, then as 1, 0.5, 0.25 and so on, one buffer length apart.
  float Process(float in) {
    const float delayed = buffer_[at_];
    buffer_[at_] = in + delayed * 0.5f;
    at_ = (at_ + 1) % buffer_.size();
    return delayed - in;
  }

 private:
  std::vector<float> buffer_;
  std::size_t at_ = 0;
};

}  // namespace

Samples Reverb(const Samples& dry, float wet, float roomSize, float damping) {
  // Mutually prime delays (samples at 44.1 kHz) so the echoes never line up
  // into a metallic ring.
  Comb combs[] = {Comb(1116), Comb(1188), Comb(1277), Comb(1356)};
  AllPass passes[] = {AllPass(556), AllPass(441)};
  Samples out(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) {
    float room = 0;
    // The combs run side by side and are summed, while the all-passes below run one after the
    // other. `roomSize` is the combs' feedback and must stay below 1 for the echoes to die away.
    for (Comb& c : combs) room += c.Process(dry[i] * 0.09f, roomSize, damping);
    for (AllPass& p : passes) room = p.Process(room);
    out[i] = dry[i] + wet * room;
  }
  return out;
}

void Normalize(Samples& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale, and going on would divide by zero.
  if (loudest <= 0) return;
  const float gain = peak / loudest;
  for (float& s : samples) s *= gain;
}

void FadeEdges(Samples& samples, double inSeconds, double outSeconds) {
  const int n = static_cast<int>(samples.size());
  auto rampAt = [](int i, int length) {  // raised cosine, 0 at i = 0
    return static_cast<float>(0.5 - 0.5 * std::cos(3.141592653589793 * i / length));
  };
  // A clip shorter than the ramp shortens the ramp to fit. With a length of 0 the loop does not
  // run, so rampAt never divides by zero.
  const int in = std::min(SampleCount(inSeconds), n);
  for (int i = 0; i < in; ++i) samples[i] *= rampAt(i, in);
  const int out = std::min(SampleCount(outSeconds), n);
  for (int i = 0; i < out; ++i) samples[n - 1 - i] *= rampAt(i, out);
}

void MixInto(Samples& target, const Samples& source, int at, float gain) {
  // Stops at the end of either buffer: the target never grows, and what would run past it is
  // dropped.
  for (std::size_t i = 0; i < source.size() && at + i < target.size(); ++i) target[at + i] += gain * source[i];
}

}  // namespace ideora::synth
