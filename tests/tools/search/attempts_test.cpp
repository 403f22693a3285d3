// The search's attempts: the same list from the same seed, another seed
// changing only what is random; every careless stroke on the screen; the
// families placed where the level's bodies are; perturbations that keep the
// solution's strokes and move them by about the spread asked.
#include "tools/search/attempts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/solution_variants.h"

namespace ideora {
namespace {

// The two bodies differ in their last flag, true for Ball and false for Sweeper.
// FamiliesCoverTheGridAndEachBody counts on this pair: scoops may name only Ball, while exactly
// half the drops and drags must.
LevelLayout Layout() {
  LevelLayout layout;
  layout.targets = {{1, -2}};
  layout.bodies = {{"Ball", {1, -2}, 0.4f, true}, {"Sweeper", {-2, 3}, 1.0f, false}};
  return layout;
}

// Both strokes end away from where they began, with chords 3 and 1 units long, because the
// perturbation test divides by a chord's length.
ScriptedInputSource TwoStrokeSolution() {
  ScriptedInputSource s;
  // The second drag starts 40 after the value the first returns, so the strokes do not overlap.
  // Shapes needs that, since it adds each event to the newest stroke.
  const int lift = s.AddDrag(30, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}, 2, PositionSpace::World);
  s.AddDrag(lift + 40, {{2, 2}, {2, 3}}, 2, PositionSpace::World);
  return s;
}

// Joins each script's JSON with its frame rate, so two lists match only if scripts, rates and
// order all agree.
std::vector<std::string> Scripts(const std::vector<Attempt>& attempts, Family family) {
  std::vector<std::string> out;
  for (const Attempt& a : attempts)
    if (a.family == family) out.push_back(a.script.ToJson() + std::to_string(a.fps));
  return out;
}

TEST(Attempts, TheSameSeedGivesTheSameAttemptsAndAnotherChangesOnlyTheRandomOnes) {
  const ScriptedInputSource solution = TwoStrokeSolution();
  const AttemptCounts counts{40, 20, 20};
  const std::vector<Attempt> a = LevelAttempts(Layout(), &solution, counts, 7, 12);
  const std::vector<Attempt> again = LevelAttempts(Layout(), &solution, counts, 7, 12);
  const std::vector<Attempt> otherSeed = LevelAttempts(Layout(), &solution, counts, 8, 12);
  const std::vector<Attempt> otherLevel = LevelAttempts(Layout(), &solution, counts, 7, 13);
  for (Family f : {Family::Tap, Family::Line, Family::Ring, Family::Blob, Family::Scoop, Family::Drop, Family::Drag,
                   Family::TwoStrokes, Family::Scribble, Family::Perturbed}) {
    EXPECT_EQ(Scripts(a, f), Scripts(again, f)) << FamilyName(f);
    const bool random = f == Family::TwoStrokes || f == Family::Scribble || f == Family::Perturbed;
    // Checks both ways: a fixed family that changes fails, and so does a random one that stays the
    // same, which also catches a random family left empty in both lists.
    EXPECT_EQ(Scripts(a, f) != Scripts(otherSeed, f), random) << FamilyName(f) << " with another seed";
    EXPECT_EQ(Scripts(a, f) != Scripts(otherLevel, f), random) << FamilyName(f) << " on another level";
  }
}

TEST(Attempts, CarelessStrokesStayOnTheScreenAndPairsDrawOneAfterTheOther) {
  const std::vector<Attempt> oneStroke = OneStrokeAttempts(Layout());
  std::vector<Attempt> all = oneStroke;
  for (Attempt& a : Scribbles(100, 3, 1)) all.push_back(std::move(a));
  for (const Attempt& a : all) {
    EXPECT_EQ(a.strokes, 1) << a.name;
    EXPECT_EQ(StrokeCount(a.script), 1) << a.name;
    for (const ScriptedEvent& e : a.script.events()) {
      EXPECT_LE(std::fabs(e.position.x), 4.5f) << a.name;
      EXPECT_LE(std::fabs(e.position.y), 8.0f) << a.name;
    }
  }
  for (const Attempt& pair : TwoStrokeAttempts(oneStroke, 50, 3, 1)) {
    ASSERT_EQ(StrokeCount(pair.script), 2) << pair.name;
    int downs = 0, ups = 0;
    for (const ScriptedEvent& e : pair.script.events()) {
      downs += e.kind == ScriptedEventKind::FingerDown;
      ups += e.kind == ScriptedEventKind::FingerUp;
      // The counters already include this event, so at the second press downs is 2 and ups must be
      // 1; a press before the first lift would find ups at 0.
      if (e.kind == ScriptedEventKind::FingerDown && downs == 2) {
        EXPECT_EQ(ups, 1) << pair.name << ": the first lifted first";
      }
    }
  }
}

TEST(Attempts, FamiliesCoverTheGridAndEachBody) {
  std::map<Family, int> count;
  std::map<Family, int> naming;  // attempts that name the ball
  for (const Attempt& a : OneStrokeAttempts(Layout())) {
    ++count[a.family];
    if (a.name.find("Ball") != std::string::npos) ++naming[a.family];
  }
  // 8 / 0.5 + 1 = 17 columns and 14 / 0.5 + 1 = 29 rows, both edges included, make 493 taps.
  EXPECT_EQ(count[Family::Tap], 17 * 29) << "a 0.5-unit grid over x -4..4, y -7..7";
  // Without this, the equality below would also hold at 0 == 0, with no scoops at all.
  EXPECT_GT(count[Family::Scoop], 0);
  EXPECT_EQ(naming[Family::Scoop], count[Family::Scoop]) << "scoops go under the dynamic ball, not the kinematic sweeper";
  EXPECT_EQ(naming[Family::Drop] * 2, count[Family::Drop]) << "drops onto both bodies";
  EXPECT_EQ(naming[Family::Drag] * 2, count[Family::Drag]) << "drags through both bodies";
  int total = 0;
  for (const auto& [family, n] : count) total += n;
  EXPECT_GT(total, 1500);
}

// Per stroke: the mean of its points, and its first and last point.
struct StrokeShape {
  Vec2 centre, first, last;
};

// Sums positions in centre while a stroke runs and divides by their number at the lift, whose own
// position counts too. A press at (0, 0), a move to (1, 0) and a lift at (2, 0) sum to (3, 0) over
// 3 points, so the centre is (1, 0). The script must begin with a FingerDown, or out.back() has no
// stroke to read.
std::vector<StrokeShape> Shapes(const ScriptedInputSource& script) {
  std::vector<StrokeShape> out;
  int points = 0;
  for (const ScriptedEvent& e : script.events()) {
    if (e.kind == ScriptedEventKind::FingerDown) {
      out.push_back({{}, e.position, e.position});
      points = 0;
    }
    out.back().centre += e.position;
    out.back().last = e.position;
    if (e.kind == ScriptedEventKind::FingerUp) out.back().centre = out.back().centre * (1.0f / static_cast<float>(++points));
    else ++points;
  }
  return out;
}

TEST(Attempts, PerturbationsKeepTheStrokesAndChangeThemByAboutTheSpreads) {
  const ScriptedInputSource solution = TwoStrokeSolution();
  const std::vector<StrokeShape> original = Shapes(solution);
  double shift = 0, turn = 0, scale = 0;
  int strokes = 0;
  std::map<double, int> rates;
  for (const Attempt& p : Perturbations(solution, 400, 5, 9)) {
    const std::vector<StrokeShape> changed = Shapes(p.script);
    ASSERT_EQ(changed.size(), 2u) << p.name;
    ++rates[p.fps];
    for (int k = 0; k < 2; ++k) {
      const Vec2 a = original[k].last - original[k].first, b = changed[k].last - changed[k].first;
      shift += Length(changed[k].centre - original[k].centre);
      // The cross and dot products give the angle between the chords whatever their lengths: from
      // (3, 0) to (3, 0.3) it is atan2(0.9, 9), about 0.1 radians.
      turn += std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
      scale += std::fabs(Length(b) / Length(a) - 1);
      ++strokes;
    }
  }
  // Half-normal means: spread * sqrt(2 / pi), and for a shift on two axes spread * sqrt(pi / 2).
  EXPECT_NEAR(shift / strokes, 0.25 * std::sqrt(kPi / 2), 0.03);
  // The means are taken over 400 * 2 = 800 strokes. A 5 degree spread is 0.0873 radians, with an
  // expected mean of about 0.070; the 0.08 scale spread gives about 0.064.
  EXPECT_NEAR(turn / strokes, 5 * kPi / 180 * std::sqrt(2 / kPi), 0.01);
  EXPECT_NEAR(scale / strokes, 0.08 * std::sqrt(2 / kPi), 0.01);
  EXPECT_EQ(rates.size(), 5u) << "30, 60, 90, 120 and 144 frames a second";
}

}  // namespace
}  // namespace ideora
