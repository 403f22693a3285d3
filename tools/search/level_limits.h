#pragma once
// What a shipped level must hold against the search: no tap beats a level
// past the first few, no careless stroke beats one in fewer strokes than its
// target, fewer careless solves the further in it is, and a solution that a
// player who understood it can draw a little off. Across the set, the share
// of careless solves falls as the level number rises.
#include <string>
#include <vector>

#include "tools/search/tally.h"

namespace ideora {

// One sentence per limit the level breaks; none when it holds them all.
std::vector<std::string> LimitBreaches(const LevelTally& t);

// The rank correlation of the careless share with the level number may be at
// most this over the whole set: a curve that really rises.
inline constexpr double kMostCurveCorrelation = -0.6;

}  // namespace ideora
