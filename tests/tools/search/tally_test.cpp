// Counting a level's runs: each family in its own count, three-star solves
// apart, solves in fewer strokes than the target, the simplest solve; and
// the rank correlation the difficulty curve is read from.
#include "tools/search/tally.h"

#include <gtest/gtest.h>

namespace ideora {
namespace {

Attempt Of(Family family, int strokes, float ink, std::string name) {
  Attempt a;
  a.family = family;
  a.strokes = strokes;
  a.ink = ink;
  a.name = std::move(name);
  return a;
}

// The first flag sets a completed run apart from a crashed one: Unsolved keeps it true and counts
// as tried, while a default RunRecord counts in failedRuns instead.
RunRecord Solved(int stars, int strokes) { return {true, true, stars, strokes}; }
RunRecord Unsolved() { return {true, false, 0, 1}; }

TEST(Tally, CountsEachFamilyApartAndFindsTheSimplestSolve) {
  const std::vector<Attempt> attempts = {
      Of(Family::Tap, 1, 0, "tap a"),          Of(Family::Tap, 1, 0, "tap b"),
      Of(Family::Line, 1, 8, "long line"),     Of(Family::Line, 1, 2, "short line"),
      Of(Family::TwoStrokes, 2, 1, "pair"),    Of(Family::Scribble, 1, 5, "scribble"),
      Of(Family::Perturbed, 2, 0, "perturbed"), Of(Family::Perturbed, 2, 0, "perturbed"),
      Of(Family::Ring, 1, 3, "ring"),
  };
  // Paired with attempts by position, so both lists must keep the same length and order.
  const std::vector<RunRecord> runs = {
      Unsolved(), Unsolved(), Solved(3, 1), Solved(2, 1), Solved(3, 2), Solved(3, 1), Solved(3, 2), Unsolved(),
      RunRecord{},  // the ring's run crashed
  };
  const LevelTally t = Tally(7, 2, attempts, runs);
  EXPECT_EQ(t.taps.tried, 2);
  EXPECT_EQ(t.taps.solved, 0);
  EXPECT_EQ(t.oneStroke.tried, 4) << "taps and lines; the crashed ring apart";
  EXPECT_EQ(t.oneStroke.solved, 2);
  EXPECT_EQ(t.oneStroke.threeStars, 1);
  EXPECT_EQ(t.twoStrokes.solved, 1);
  EXPECT_EQ(t.scribbles.solved, 1);
  EXPECT_EQ(t.perturbed.tried, 2);
  EXPECT_EQ(t.perturbed.solved, 1);
  EXPECT_EQ(t.failedRuns, 1);
  // The pair and the solved perturbed run used two strokes each, which is not below two.
  EXPECT_EQ(t.belowTarget, 3) << "the two lines and the scribble, one stroke each against a target of two";
  EXPECT_EQ(t.Careless().tried, 5);
  EXPECT_EQ(t.Careless().solved, 3);
  ASSERT_TRUE(t.simplest);
  // Three careless solves took one stroke, with ink 8, 2 and 5, so 2 wins even with fewer stars.
  // The pair's ink of 1 loses because strokes are compared first.
  EXPECT_EQ(attempts[*t.simplest].name, "short line") << "one stroke, then the least ink; never a perturbed solution";
}

TEST(Tally, NothingSolvedHasNoSimplestSolve) {
  const LevelTally t = Tally(1, 1, {Of(Family::Tap, 1, 0, "tap")}, {Unsolved()});
  EXPECT_FALSE(t.simplest);
  EXPECT_EQ(t.oneStroke.Share(), 0);
}

TEST(RankCorrelation, ReadsTheOrderNotTheSizes) {
  struct Case {
    std::vector<double> xs, ys;
    double expected;
  };
  // The first case ranks its falling values 4, 3, 2, 1 against 1, 2, 3, 4, hence -1. In the tied
  // case the products of the rank deviations sum to 4 and their squares to 5 and 4, so 4 / sqrt(5
  // * 4) = 0.894427. A list without spread would make that divisor 0, and the expected answer is
  // then 0.
  const Case cases[] = {
      {{1, 2, 3, 4}, {0.5, 0.4, 0.01, 0.0}, -1},
      {{1, 2, 3, 4}, {1, 10, 100, 1000}, 1},
      {{1, 2, 3}, {0.2, 0.2, 0.2}, 0},  // no spread
      {{1, 2, 3, 4}, {0, 0, 1, 1}, 0.894427},  // ties share their rank: 1.5 1.5 3.5 3.5
      {{1}, {5}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(RankCorrelation(c.xs, c.ys), c.expected, 1e-5);
}

}  // namespace
}  // namespace ideora
