/*
 * Compares one level's tally with limits that depend on its number and returns a sentence for each
 * one it breaks. The checks run in a fixed order and don't stop at the first breach.
 */
#include "tools/search/level_limits.h"

#include <cstdio>

namespace ideora {
namespace {

std::string Percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
  return text;
}

}  // namespace

std::vector<std::string> LimitBreaches(const LevelTally& t) {
  std::vector<std::string> out;
  // The sentence is put together before the call, even for a limit that holds.
  const auto breach = [&](bool broken, std::string what) {
    if (broken) out.push_back(std::move(what));
  };
  const int n = t.level;
  breach(t.failedRuns > 0, std::to_string(t.failedRuns) + " runs failed to play");
  breach(n >= 6 && t.taps.solved > 0, std::to_string(t.taps.solved) + " taps solve it (none may from level 6 on)");
  breach(n >= 11 && t.belowTarget > 0, std::to_string(t.belowTarget) + " careless attempts solve it in fewer than " +
                                           std::to_string(t.target) + " strokes (none may from level 11 on)");
  const double oneStroke = t.oneStroke.Share();
  // This band and the next don't overlap: a share of 0.5 % holds at level 29 and breaks at level
  // 30.
  breach(n >= 30 && oneStroke > 0.002, Percent(oneStroke) + " of careless one-stroke attempts solve it (at most 0.2 % from level 30 on)");
  breach(n >= 20 && n < 30 && oneStroke > 0.01, Percent(oneStroke) + " of careless one-stroke attempts solve it (at most 1 % from level 20 on)");
  breach(n >= 30 && t.scribbles.solved > 0, std::to_string(t.scribbles.solved) + " scribbles solve it (none may from level 30 on)");
  breach(n >= 20 && n < 30 && t.scribbles.Share() > 0.01, Percent(t.scribbles.Share()) + " of scribbles solve it (at most 1 % from level 20 on)");
  // 150 solves out of 200 are 75 %, too few at level 10 but enough at level 11.
  const double least = n <= 10 ? 0.8 : 0.6;
  // With nothing tried there is no share to judge, so at most one of these two is reported.
  breach(t.perturbed.tried == 0, "it has no shipped solution to draw a little off");
  breach(t.perturbed.tried > 0 && t.perturbed.Share() < least,
         "its solution drawn a little off solves only " + Percent(t.perturbed.Share()) + " of the time (at least " +
             Percent(least) + ")");
  return out;
}

}  // namespace ideora
