// The limits a level is held to, at the level numbers where each begins.
#include "tools/search/level_limits.h"

#include <gtest/gtest.h>

namespace ideora {
namespace {

// A level no careless attempt solves, whose solution survives every change.
LevelTally Sound(int level, int target = 1) {
  LevelTally t;
  t.level = level;
  t.target = target;
  // The tried counts fix what one solve is worth: of 1500 strokes, 3 are 0.2 % and 15 are 1 %, and
  // of 400 scribbles one is 0.25 %. Changing them can move the cases below across their limits.
  t.oneStroke = {1500, 0, 0};
  t.taps = {490, 0, 0};
  t.twoStrokes = {1000, 0, 0};
  t.scribbles = {400, 0, 0};
  t.perturbed = {100, 100, 100};
  return t;
}

TEST(LevelLimits, EachLimitBeginsAtItsLevel) {
  struct Case {
    const char* what;
    int level;
    // A plain function pointer, so the changes below must be lambdas that capture nothing.
    void (*change)(LevelTally&);
    bool breaks;
  };
  // Taps are counted among the one-stroke attempts too, so a solved tap raises both counts.
  const auto tap = [](LevelTally& t) { t.taps.solved = t.oneStroke.solved = 1; };
  const auto belowTarget = [](LevelTally& t) { t.belowTarget = 1; };
  const auto threeLines = [](LevelTally& t) { t.oneStroke.solved = 3; };       // 0.2 %
  const auto fourLines = [](LevelTally& t) { t.oneStroke.solved = 4; };        // 0.27 %
  const auto fifteenLines = [](LevelTally& t) { t.oneStroke.solved = 15; };    // 1 %
  const auto sixteenLines = [](LevelTally& t) { t.oneStroke.solved = 16; };    // 1.07 %
  const auto oneScribble = [](LevelTally& t) { t.scribbles.solved = 1; };      // 0.25 %
  const auto fiveScribbles = [](LevelTally& t) { t.scribbles.solved = 5; };    // 1.25 %
  const auto perturbed79 = [](LevelTally& t) { t.perturbed.solved = 79; };
  const auto perturbed59 = [](LevelTally& t) { t.perturbed.solved = 59; };
  // Cases sit on both sides of a limit, by level or by share: 79 of 100 perturbed solves break
  // level 10 but pass level 11, where 59 break again.
  const Case cases[] = {
      {"a tap on level 5", 5, tap, false},
      {"a tap on level 6", 6, tap, true},
      {"below target on level 10", 10, belowTarget, false},
      {"below target on level 11", 11, belowTarget, true},
      {"1 % one-stroke on level 29", 29, fifteenLines, false},
      {"1.07 % one-stroke on level 29", 29, sixteenLines, true},
      {"0.2 % one-stroke on level 30", 30, threeLines, false},
      {"0.27 % one-stroke on level 30", 30, fourLines, true},
      {"0.27 % one-stroke on level 19", 19, sixteenLines, false},
      {"one scribble on level 29", 29, oneScribble, false},
      {"1.25 % scribbles on level 29", 29, fiveScribbles, true},
      {"one scribble on level 30", 30, oneScribble, true},
      {"79 % perturbed on level 10", 10, perturbed79, true},
      {"79 % perturbed on level 11", 11, perturbed79, false},
      {"59 % perturbed on level 11", 11, perturbed59, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh sound tally, so changes do not add up from one case to the
    // next.
    LevelTally t = Sound(c.level);
    c.change(t);
    EXPECT_EQ(!LimitBreaches(t).empty(), c.breaks) << c.what;
  }
}

TEST(LevelLimits, ASoundLevelHoldsThemAllAndABrokenOneSaysEachBreach) {
  EXPECT_TRUE(LimitBreaches(Sound(40)).empty());
  LevelTally t = Sound(38, 3);
  // oneStroke.solved stays 0 here, so these taps bring no one-stroke breach with them and the
  // total is exactly three.
  t.taps.solved = 2;
  t.belowTarget = 4;
  t.failedRuns = 1;
  const std::vector<std::string> breaches = LimitBreaches(t);
  ASSERT_EQ(breaches.size(), 3u);
  // The order is fixed as well: failed runs, taps, then solves below the target. The last text
  // names the target, 3, not the 4 solves counted.
  EXPECT_NE(breaches[0].find("1 runs failed"), std::string::npos) << breaches[0];
  EXPECT_NE(breaches[1].find("2 taps"), std::string::npos) << breaches[1];
  EXPECT_NE(breaches[2].find("fewer than 3 strokes"), std::string::npos) << breaches[2];
}

TEST(LevelLimits, ALevelWithoutASolutionToPerturbBreaks) {
  LevelTally t = Sound(12);
  // With nothing tried there is no share to compare, and that must read as one breach instead of
  // passing.
  t.perturbed = {};
  EXPECT_EQ(LimitBreaches(t).size(), 1u);
}

}  // namespace
}  // namespace ideora
