#pragma once
// What the search found on one level, counted per kind of attempt, and the
// figures across levels.
#include <optional>
#include <string>
#include <vector>

#include "tools/search/attempts.h"

namespace ideora {

// One attempt's run.
struct RunRecord {
  bool ran = false;  // false: the run itself failed (a crash), counted apart
  bool goalMet = false;
  int stars = 0;
  int strokes = 0;
};

struct Count {
  int tried = 0;
  int solved = 0;
  int threeStars = 0;
  double Share() const { return tried ? static_cast<double>(solved) / tried : 0; }
};

struct LevelTally {
  int level = 0;
  int target = 0;   // strokes for three stars
  Count oneStroke;  // the careless one-stroke families, taps included
  Count taps;
  Count twoStrokes;
  Count scribbles;
  Count perturbed;
  int belowTarget = 0;  // careless solves in fewer strokes than the target
  int failedRuns = 0;
  std::optional<std::size_t> simplest;  // the solving careless attempt with the fewest strokes, then the least ink
  Count Careless() const;  // one- and two-stroke attempts together
};

LevelTally Tally(int level, int target, const std::vector<Attempt>& attempts, const std::vector<RunRecord>& runs);

// Spearman's rank correlation of `ys` with `xs` (ties share their mean
// rank); 0 for fewer than two points or no spread.
double RankCorrelation(const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace ideora
