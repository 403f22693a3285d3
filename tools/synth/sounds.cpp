#include "tools/synth/sounds.h"

#include <cmath>
#include <cstdint>

namespace ideora::synth {
namespace {

// One struck bell-like note: a few partials, the higher ones slightly
// stretched (as in a metal bar) and dying sooner, which is what makes it
// sound struck rather than held.
Samples Chime(double hz, double seconds, double ring) {
  struct Partial {
    double ratio, gain, decayScale;
  };
  static constexpr Partial kPartials[] = {
      {1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.14, 0.4}, {4.17, 0.06, 0.25}, {5.43, 0.03, 0.18}};
  Samples out(SampleCount(seconds));
  for (const Partial& p : kPartials) {
    Phase phase;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = TimeOf(static_cast<int>(i));
      out[i] += static_cast<float>(p.gain * AttackDecay(t, 0.004, ring * p.decayScale) *
                                   std::sin(phase.Advance(hz * p.ratio)));
    }
  }
  return out;
}

// A bright rising arpeggio (G5 C6 E6 G6 C7) that settles on a ringing C.
Samples LevelCompleted() {
  constexpr double kSeconds = 1.2;
  constexpr double kNotes[] = {783.99, 1046.50, 1318.51, 1567.98, 2093.00};
  constexpr double kStep = 0.075;  // seconds between notes
  Samples out(SampleCount(kSeconds));
  const int last = static_cast<int>(std::size(kNotes)) - 1;
  for (int n = 0; n <= last; ++n) {
    const double start = n * kStep;
    const bool landing = n == last;  // the last note rings longest
    MixInto(out, Chime(kNotes[n], kSeconds - start, landing ? 0.45 : 0.2), SampleCount(start), landing ? 0.8f : 0.55f);
  }
  // A soft C-G under the last note gives the run somewhere to land.
  const double landingAt = last * kStep;
  MixInto(out, Chime(1046.50, kSeconds - landingAt, 0.5), SampleCount(landingAt), 0.3f);
  MixInto(out, Chime(1567.98, kSeconds - landingAt, 0.4), SampleCount(landingAt), 0.2f);
  out = Reverb(out, 0.3f, 0.78f, 0.35f);
  Normalize(out, 0.7f);
  FadeEdges(out, 0.001, 0.15);
  return out;
}

// Air swept upwards, then a small pop as the level appears.
Samples EnterLevel() {
  constexpr double kSeconds = 0.45;
  constexpr double kWhoosh = 0.32;
  constexpr double kPopAt = 0.25;
  Samples out(SampleCount(kSeconds));
  Noise noise(0x1de0a);
  StateVariableFilter filter;
  Phase pop;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    if (t < kWhoosh) {
      const double rise = std::sin(3.141592653589793 * t / kWhoosh);
      const double cutoff = 350.0 * std::pow(2800.0 / 350.0, t / kWhoosh);
      out[i] += static_cast<float>(rise * rise) * filter.Process(noise.Next(), cutoff, 1.4).band;
    }
    const double tp = t - kPopAt;
    if (tp >= 0) {
      out[i] += 0.35f * AttackDecay(tp, 0.002, 0.03) * static_cast<float>(std::sin(pop.Advance(Glide(tp, 900, 450, 0.02))));
    }
  }
  out = Reverb(out, 0.18f, 0.7f, 0.4f);
  Normalize(out, 0.6f);
  FadeEdges(out, 0.002, 0.05);
  return out;
}

// A short wooden tick: two quickly damped modes and a breath of noise.
Samples Click() {
  constexpr double kSeconds = 0.05;
  Samples out(SampleCount(kSeconds));
  Phase low, high;
  Noise noise(0xc11c);
  StateVariableFilter airy;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    out[i] = AttackDecay(t, 0.0004, 0.006) * static_cast<float>(std::sin(low.Advance(2100))) +
             0.5f * AttackDecay(t, 0.0004, 0.003) * static_cast<float>(std::sin(high.Advance(3400))) +
             0.3f * AttackDecay(t, 0.0002, 0.0015) * airy.Process(noise.Next(), 3000, 0.7).high;
  }
  Normalize(out, 0.5f);
  FadeEdges(out, 0.0003, 0.01);
  return out;
}

// A buzz that sinks by more than an octave, the filter closing with it so it
// stays round instead of harsh.
Samples Fail() {
  constexpr double kSeconds = 0.8;
  Samples out(SampleCount(kSeconds));
  Phase buzz, sub;
  StateVariableFilter filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    const double hz = Glide(t, 310, 100, 0.35) * (1 + 0.015 * std::sin(kTwoPi * 6 * t));
    const float saw = BandLimitedSaw(buzz.Advance(hz), hz, 16);
    const float body = 0.3f * static_cast<float>(std::sin(sub.Advance(hz / 2)));
    const float shaped = filter.Process(saw, Glide(t, 2000, 450, 0.3), 0.9).low + body;
    out[i] = AttackDecay(t, 0.012, 0.7) * shaped;
  }
  out = Reverb(out, 0.12f, 0.7f, 0.5f);
  Normalize(out, 0.65f);
  FadeEdges(out, 0.002, 0.2);
  return out;
}

// A thud: a sine falling in pitch, with a puff of low-passed noise on or
// just after the impact.
struct Thud {
  double seconds;
  double fromHz, toHz, glideSeconds;  // the tone's fall
  double toneAttack, toneDecay;       // seconds
  std::uint32_t seed;
  double noiseDelay, noiseAttack, noiseDecay;  // seconds
  float noiseGain;
  double cutoffHz, q;
  double fadeOut;  // seconds
};

Samples Render(const Thud& d) {
  Samples out(SampleCount(d.seconds));
  Phase tone;
  Noise noise(d.seed);
  StateVariableFilter dull;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    out[i] = AttackDecay(t, d.toneAttack, d.toneDecay) *
                 static_cast<float>(std::sin(tone.Advance(Glide(t, d.fromHz, d.toHz, d.glideSeconds)))) +
             d.noiseGain * AttackDecay(t - d.noiseDelay, d.noiseAttack, d.noiseDecay) *
                 dull.Process(noise.Next(), d.cutoffHz, d.q).low;
  }
  Normalize(out, 0.8f);
  FadeEdges(out, 0.001, d.fadeOut);
  return out;
}

// A soft low thud on a wall.
Samples WallTouch() { return Render({0.25, 160, 55, 0.03, 0.002, 0.05, 0x7a11, 0, 0.001, 0.012, 0.5f, 500, 0.7, 0.05}); }

// A spring: the pitch shoots up and wobbles while the wobble dies away.
Samples JumpBed() {
  constexpr double kSeconds = 0.5;
  Samples out(SampleCount(kSeconds));
  Phase spring;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    const double octaves = 0.9 * Glide(t, 0, 1, 0.04);
    const double wobble = 1 + 0.2 * std::sin(kTwoPi * 11 * t) * std::exp(-t / 0.25);
    const double r = spring.Advance(190 * std::pow(2.0, octaves) * wobble);
    // The first terms of a triangle wave: a little brighter than a sine.
    const double triangle = std::sin(r) - std::sin(3 * r) / 9 + std::sin(5 * r) / 25;
    out[i] = AttackDecay(t, 0.003, 0.14) * static_cast<float>(triangle);
  }
  out = Reverb(out, 0.1f, 0.65f, 0.5f);
  Normalize(out, 0.7f);
  FadeEdges(out, 0.001, 0.08);
  return out;
}

// A hollow wooden knock, as of a crate bumped: two box resonances ringing
// briefly over a click of bright noise.
Samples BoxTouch() {
  constexpr double kSeconds = 0.18;
  Samples out(SampleCount(kSeconds));
  Phase low, high;
  Noise noise(0xb0c5);
  StateVariableFilter knock;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    out[i] = AttackDecay(t, 0.001, 0.035) * static_cast<float>(std::sin(low.Advance(Glide(t, 420, 360, 0.02)))) +
             0.45f * AttackDecay(t, 0.001, 0.018) * static_cast<float>(std::sin(high.Advance(1130))) +
             0.35f * AttackDecay(t, 0.0005, 0.004) * knock.Process(noise.Next(), 2500, 1.2).band;
  }
  out = Reverb(out, 0.08f, 0.5f, 0.6f);
  Normalize(out, 0.7f);
  FadeEdges(out, 0.0005, 0.04);
  return out;
}

// A landing on earth: a deeper, longer thump with a spray of dull grit just after it.
Samples GroundTouch() {
  return Render({0.3, 110, 45, 0.05, 0.003, 0.06, 0x6e0d, 0.006, 0.004, 0.05, 0.4f, 900, 0.6, 0.06});
}

// A soft knock, as of a stroke set down or a ball bumping into something: a
// short damped body tone and a muffled tap. Variants differ in pitch and
// grain, so a run of hits does not sound like one sample repeated.
Samples Knock(double hz, std::uint32_t seed, double ring) {
  constexpr double kSeconds = 0.16;
  Samples out(SampleCount(kSeconds));
  Phase body, overtone;
  Noise noise(seed);
  StateVariableFilter muffle;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    out[i] = AttackDecay(t, 0.0015, ring) * static_cast<float>(std::sin(body.Advance(Glide(t, hz * 1.25, hz, 0.012)))) +
             0.25f * AttackDecay(t, 0.001, ring * 0.45) * static_cast<float>(std::sin(overtone.Advance(hz * 2.76))) +
             0.4f * AttackDecay(t, 0.0005, 0.003) * muffle.Process(noise.Next(), 1400, 0.8).low;
  }
  out = Reverb(out, 0.06f, 0.45f, 0.7f);
  Normalize(out, 0.75f);
  FadeEdges(out, 0.0005, 0.04);
  return out;
}
Samples Knock1() { return Knock(240, 0x0c01, 0.028); }
Samples Knock2() { return Knock(205, 0x0c02, 0.034); }
Samples Knock3() { return Knock(285, 0x0c03, 0.024); }

// One note for each star of the completed panel as it appears, rising a step
// each (E6, G6, C7): the same struck bell as the solved sound, short.
Samples StarNote(double hz) {
  Samples out = Chime(hz, 0.5, 0.16);
  out = Reverb(out, 0.2f, 0.7f, 0.4f);
  Normalize(out, 0.6f);
  FadeEdges(out, 0.001, 0.1);
  return out;
}
Samples StarNote1() { return StarNote(1318.51); }
Samples StarNote2() { return StarNote(1567.98); }
Samples StarNote3() { return StarNote(2093.00); }

// A muted two-note fall, short and quiet: something was refused or cut
// away, said softly so that it never sounds like a failure.
Samples StrokeCut() {
  constexpr double kSeconds = 0.16;
  constexpr double kSecondAt = 0.055;  // seconds: the lower note
  Samples out(SampleCount(kSeconds));
  Phase first, second;
  StateVariableFilter soft;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = TimeOf(static_cast<int>(i));
    float tone = AttackDecay(t, 0.003, 0.03) * static_cast<float>(std::sin(first.Advance(Glide(t, 620, 560, 0.03))));
    if (t >= kSecondAt)
      tone += 0.8f * AttackDecay(t - kSecondAt, 0.003, 0.045) *
              static_cast<float>(std::sin(second.Advance(Glide(t - kSecondAt, 470, 400, 0.05))));
    out[i] = soft.Process(tone, 1400, 0.7).low;
  }
  Normalize(out, 0.45f);
  FadeEdges(out, 0.001, 0.03);
  return out;
}

}  // namespace

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> kRecipes = {
      {"LevelCompleted", LevelCompleted}, {"EnterLevel", EnterLevel}, {"Click", Click},
      {"Fail", Fail},                     {"WallTouch", WallTouch},   {"JumpBed", JumpBed},
      {"BoxTouch", BoxTouch},             {"GroundTouch", GroundTouch}, {"Knock1", Knock1},
      {"Knock2", Knock2},                 {"Knock3", Knock3},           {"StarNote1", StarNote1},
      {"StarNote2", StarNote2},           {"StarNote3", StarNote3},
      {"StrokeCut", StrokeCut},
  };
  return kRecipes;
}

}  // namespace ideora::synth
