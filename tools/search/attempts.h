#pragma once
// What the search tries on a level: careless strokes a player might draw
// without understanding it (taps, lines, rings, blobs, scoops, drops, drags,
// random scribbles, and pairs of them) and the level's own solution drawn as
// a player who understood it would, a little off each time. Every list is
// the same for the same seed and level.
#include <cstdint>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "platform/input/scripted_input_source.h"

namespace ideora {

enum class Family { Tap, Line, Ring, Blob, Scoop, Drop, Drag, Scribble, TwoStrokes, Perturbed };
const char* FamilyName(Family family);

struct Attempt {
  std::string name;  // says what was drawn where, e.g. "tap (1.5, -2.0)"
  Family family = Family::Tap;
  int strokes = 1;
  float ink = 0;  // length drawn, taps none: the simplest solve has the fewest strokes, then the least ink
  ScriptedInputSource script;
  double fps = 60;  // the frame rate the script is counted in and played at
};

// Where things stand when the level opens.
struct LevelLayout {
  std::vector<Vec2> targets;
  std::vector<LevelBody> bodies;
};

struct AttemptCounts {
  int twoStrokes = 3000;
  int scribbles = 400;
  int perturbations = 200;
};

// The careless one-stroke families, in a fixed order.
std::vector<Attempt> OneStrokeAttempts(const LevelLayout& layout);
// `count` pairs of one-stroke attempts drawn one after the other.
std::vector<Attempt> TwoStrokeAttempts(const std::vector<Attempt>& oneStroke, int count, std::uint64_t seed, int level);
// `count` random wandering strokes.
std::vector<Attempt> Scribbles(int count, std::uint64_t seed, int level);
// `count` copies of `solution`, each stroke shifted (a spread of 0.25 units on
// each axis), turned (5 degrees), scaled (8 %), drawn 20 % faster or slower,
// the whole at a frame rate from 30 to 144.
std::vector<Attempt> Perturbations(const ScriptedInputSource& solution, int count, std::uint64_t seed, int level);

// All of a level's attempts: careless ones first, then the perturbations
// (none without a solution).
std::vector<Attempt> LevelAttempts(const LevelLayout& layout, const ScriptedInputSource* solution,
                                   const AttemptCounts& counts, std::uint64_t seed, int level);

}  // namespace ideora
