// ideora-verify [LEVEL…] — replays each level's shipped solution headlessly
// and prints one line per level. With --check-idle it also makes sure no
// level solves itself untouched or with a single tap (for a line level: a tap
// on the protagonist with no line drawn); --variants replays the solution
// drawn a little off and at other frame rates; --cheap reports which careless
// strokes solve a level. --solution FILE replays FILE instead of the one
// shipped, on the one level named (such as a solve ideora-search wrote).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/level_run.h"
#include "app/number_option.h"
#include "app/solution_variants.h"
#include "platform/core/quote_input.h"
#include "platform/files/paths.h"
#include "tools/verify/cheap_strokes.h"

namespace {

using namespace ideora;

// From this level on, no careless stroke may solve a level.
constexpr int kFirstLevelWithoutCheapSolutions = 20;

constexpr const char* kUsage =
    "usage: ideora-verify [--stars N] [--check-idle] [--variants] [--cheap] [LEVEL...]\n"
    "       ideora-verify --solution FILE [--stars N] [--variants] LEVEL\n"
    "  --stars N     stars a drawing level's solution must earn, 0 to 3 (default 3)\n"
    "  --check-idle  also fail a level solved untouched or by a single tap\n"
    "  --variants    also replay each solution drawn a little off and at 30, 120 and 144 frames a second\n"
    "  --cheap       also list the careless strokes that solve a level\n"
    "  --solution F  replay the solution file F instead of the shipped one (one LEVEL)\n"
    "  LEVEL         N or LevelN, a level number from 1 (default: every level with a solution)\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "ideora-verify: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// "7" or "Level7" as the scene "Level7"; nullopt for anything else.
std::optional<std::string> SceneName(const std::string& arg) {
  const std::string_view number = arg.rfind("Level", 0) == 0 ? std::string_view(arg).substr(5) : std::string_view(arg);
  const auto n = ParseWholeNumber(number, 1, INT32_MAX);
  if (!n) return std::nullopt;
  return "Level" + std::to_string(*n);
}

int LevelNumber(const std::string& scene) { return std::atoi(scene.c_str() + 5); }

// Single taps across the play area; a level that any of them solves is too easy.
std::vector<Vec2> TapPoints() {
  std::vector<Vec2> points;
  for (float x = -4; x <= 4; x += 2)
    for (float y = -6; y <= 7; y += 2.5f) points.push_back({x, y});
  return points;
}

// One line per level; true when the solution did what it must.
bool ReportDrawing(const std::string& level, const LevelOutcome& o, int requiredStars) {
  const char* goal = o.goalMet ? "met" : o.failure.empty() ? "not met" : "failed";
  std::printf("%-8s goal %-7s strokes %d  stars %d  %.2f s%s%s\n", level.c_str(), goal,
              o.strokes, o.stars < 0 ? 0 : o.stars, o.seconds, o.error.empty() ? "" : "  ", o.error.c_str());
  return o.loaded && o.goalMet && o.stars >= requiredStars;
}

// Line levels earn no stars: solved, or failed by a boundary or the timer.
bool ReportLine(const std::string& level, const LevelOutcome& o) {
  const std::string result = o.goalMet ? "solved" : o.failure.empty() ? "not over" : "failed by " + o.failure;
  std::printf("%-8s %-18s lines %d  %.2f s%s%s\n", level.c_str(), result.c_str(), o.lines, o.seconds,
              o.error.empty() ? "" : "  ", o.error.c_str());
  return o.loaded && o.goalMet;
}

// A line level must not be solved by tapping the protagonist with no line drawn.
int CheckLineIdle(const std::string& level, const LevelOutcome& untouched) {
  if (untouched.goalMet) {
    std::printf("%-8s solves itself with no input\n", level.c_str());
    return 1;
  }
  if (!untouched.protagonist) {
    std::printf("%-8s has no \"Mouse\" to tap\n", level.c_str());
    return 1;
  }
  ScriptedInputSource tap;
  tap.AddDrag(30, {*untouched.protagonist}, 2, PositionSpace::World);
  if (RunLevel(level, tap).goalMet) {
    std::printf("%-8s is solved by tapping \"Mouse\" with no line\n", level.c_str());
    return 1;
  }
  return 0;
}

// Counts the ways a level is solved without a real solution.
int CheckIdle(const std::string& level, const LevelOutcome& untouched) {
  if (untouched.lineLevel) return CheckLineIdle(level, untouched);
  int failures = 0;
  if (untouched.goalMet) {
    std::printf("%-8s solves itself with no input\n", level.c_str());
    ++failures;
  }
  if (!untouched.failure.empty()) {
    std::printf("%-8s fails by itself with no input: %s\n", level.c_str(), untouched.failure.c_str());
    ++failures;
  }
  for (Vec2 p : TapPoints()) {
    ScriptedInputSource tap;
    tap.AddDrag(30, {p}, 2, PositionSpace::World);
    if (RunLevel(level, tap).goalMet) {
      std::printf("%-8s is solved by a single tap at (%.1f, %.1f)\n", level.c_str(), p.x, p.y);
      ++failures;
      break;
    }
  }
  return failures;
}

// Geometric variants must mostly solve; every frame rate must.
int CheckVariants(const std::string& level, const ScriptedInputSource& solution) {
  int shapes = 0, shapesSolved = 0, rates = 0, ratesSolved = 0;
  std::string failed;
  for (const SolutionVariant& v : SolutionVariants(solution)) {
    const bool solved = RunLevel(level, v.script, LevelRunOptions::AtFps(v.fps)).goalMet;
    const bool isRate = v.fps != 60;
    (isRate ? rates : shapes) += 1;
    if (solved) (isRate ? ratesSolved : shapesSolved) += 1;
    else failed += (failed.empty() ? "" : ", ") + v.name;
  }
  std::printf("%-8s variants %d/%d  frame rates %d/%d%s%s\n", level.c_str(), shapesSolved, shapes, ratesSolved,
              rates, failed.empty() ? "" : "  not solved: ", failed.c_str());
  return (2 * shapesSolved > shapes && ratesSolved == rates) ? 0 : 1;
}

// Lists the careless strokes that solve a level; a failure from the middle of the game on.
int CheckCheap(const std::string& level, const LevelOutcome& untouched) {
  std::string solvedBy;
  for (const CheapStroke& stroke : CheapStrokes(untouched.targets))
    if (RunLevel(level, stroke.script).goalMet) solvedBy += (solvedBy.empty() ? "" : ", ") + stroke.name;
  if (solvedBy.empty()) return 0;
  std::printf("%-8s cheap strokes that solve it: %s\n", level.c_str(), solvedBy.c_str());
  return LevelNumber(level) >= kFirstLevelWithoutCheapSolutions ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> levels;
  int requiredStars = 3;
  bool checkIdle = false, variants = false, cheap = false;
  std::string solutionFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check-idle") checkIdle = true;
    else if (a == "--variants") variants = true;
    else if (a == "--cheap") cheap = true;
    else if (a == "--stars") {
      const auto stars = i + 1 < argc ? ParseWholeNumber(argv[++i], 0, 3) : std::nullopt;
      if (!stars) return Usage("--stars takes a number of stars from 0 to 3");
      requiredStars = static_cast<int>(*stars);
    } else if (a == "--solution") {
      if (i + 1 >= argc) return Usage("--solution takes a solution file");
      solutionFile = argv[++i];
    } else if (a.rfind("--", 0) == 0) {
      return Usage("unknown option " + QuoteInput(a));
    } else if (const auto scene = SceneName(a)) {
      levels.push_back(*scene);
    } else {
      return Usage("no level " + QuoteInput(a) + ": a level is N or LevelN, N from 1");
    }
  }
  if (!solutionFile.empty() && levels.size() != 1) return Usage("--solution replays its file on exactly one LEVEL");
  if (levels.empty())
    for (int n = 1; n <= 45; ++n)
      if (FileExists(SolutionPath("Level" + std::to_string(n)))) levels.push_back("Level" + std::to_string(n));

  int failedLevels = 0;
  for (const std::string& level : levels) {
    int failures = 0;
    std::string error;
    auto script = ScriptedInputSource::LoadFile(solutionFile.empty() ? SolutionPath(level) : solutionFile, error);
    if (!script) {
      std::printf("%s: no solution (%s)\n", level.c_str(), error.c_str());
      ++failedLevels;
      continue;
    }
    const LevelOutcome o = RunLevel(level, *script);
    if (!(o.lineLevel ? ReportLine(level, o) : ReportDrawing(level, o, requiredStars))) ++failures;
    if (checkIdle || cheap) {
      const LevelOutcome untouched = RunLevel(level, ScriptedInputSource{});
      if (checkIdle) failures += CheckIdle(level, untouched);
      if (cheap) failures += CheckCheap(level, untouched);
    }
    if (variants) failures += CheckVariants(level, *script);
    if (failures) ++failedLevels;
  }
  std::printf("%zu passed, %d failed\n", levels.size() - static_cast<size_t>(failedLevels), failedLevels);
  return failedLevels == 0 ? 0 : 1;
}
