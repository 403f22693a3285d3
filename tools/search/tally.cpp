/*
 * Condenses one level's search into counters and measures how alike two series are ordered. Tally
 * pairs attempts with runs by index and passes each run that did not fail to Add for its family's
 * counter. RankCorrelation puts both series through Ranks and correlates the ranks, so only the
 * order of values matters.
 */
#include "tools/search/tally.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ideora {
namespace {

void Add(Count& c, const RunRecord& r) {
  ++c.tried;
  if (!r.goalMet) return;
  ++c.solved;
  if (r.stars >= 3) ++c.threeStars;
}

// Sorts indices, not values, so each rank lands at its value's original place. {5, 3, 5} gives
// {2.5, 1, 2.5}: the fives hold sorted positions 1 and 2, whose mean plus 1 is 2.5.
std::vector<double> Ranks(const std::vector<double>& v) {
  std::vector<std::size_t> order(v.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
  std::vector<double> ranks(v.size());
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i;
    while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
    for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = (static_cast<double>(i + j) / 2) + 1;
    i = j + 1;
  }
  return ranks;
}

}  // namespace

Count LevelTally::Careless() const {
  return {oneStroke.tried + twoStrokes.tried, oneStroke.solved + twoStrokes.solved,
          oneStroke.threeStars + twoStrokes.threeStars};
}

LevelTally Tally(int level, int target, const std::vector<Attempt>& attempts, const std::vector<RunRecord>& runs) {
  LevelTally t;
  t.level = level;
  t.target = target;
  for (std::size_t i = 0; i < attempts.size() && i < runs.size(); ++i) {
    const Attempt& a = attempts[i];
    const RunRecord& r = runs[i];
    if (!r.ran) {
      ++t.failedRuns;
      continue;
    }
    switch (a.family) {
      case Family::Perturbed: Add(t.perturbed, r); continue;
      case Family::Scribble: Add(t.scribbles, r); break;
      case Family::TwoStrokes: Add(t.twoStrokes, r); break;
      // A tap is counted in both taps and oneStroke, which is why Careless does not add taps
      // again.
      case Family::Tap: Add(t.taps, r); [[fallthrough]];
      default: Add(t.oneStroke, r);
    }
    if (!r.goalMet) continue;
    if (r.strokes < target) ++t.belowTarget;
    const auto simpler = [&](const Attempt& b) { return a.strokes != b.strokes ? a.strokes < b.strokes : a.ink < b.ink; };
    // The comparison is strict, so among equal attempts the earliest index stays.
    if (!t.simplest || simpler(attempts[*t.simplest])) t.simplest = i;
  }
  return t;
}

double RankCorrelation(const std::vector<double>& xs, const std::vector<double>& ys) {
  const std::size_t n = std::min(xs.size(), ys.size());
  if (n < 2) return 0;
  const std::vector<double> rx = Ranks({xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n)});
  const std::vector<double> ry = Ranks({ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n)});
  // Sharing mean ranks leaves their sum at n(n+1)/2, so this mean holds with ties too.
  const double mean = (static_cast<double>(n) + 1) / 2;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sxy += (rx[i] - mean) * (ry[i] - mean);
    sxx += (rx[i] - mean) * (rx[i] - mean);
    syy += (ry[i] - mean) * (ry[i] - mean);
  }
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

}  // namespace ideora
