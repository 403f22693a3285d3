// ideora-verify [LEVEL…] — replays each level's shipped solution headlessly
// and prints one line per level. With --check-idle it also makes sure no
// level solves itself untouched or with a single tap (for a line level: a tap
// on the protagonist with no line drawn).
#include <cstdio>
#include <string>
#include <vector>

#include "app/level_run.h"
#include "platform/files/paths.h"

namespace {

using namespace ideora;

std::string SceneName(const std::string& arg) {
  return arg.rfind("Level", 0) == 0 ? arg : "Level" + arg;
}

// Single taps across the play area; a level that any of them solves is too easy.
std::vector<Vec2> TapPoints() {
  std::vector<Vec2> points;
  for (float x = -4; x <= 4; x += 2)
    for (float y = -6; y <= 7; y += 2.5f) points.push_back({x, y});
  return points;
}

// One line per level; true when the solution did what it must.
bool ReportDrawing(const std::string& level, const LevelOutcome& o, int requiredStars) {
  std::printf("%-8s goal %-7s strokes %d  stars %d  %.2f s%s%s\n", level.c_str(), o.goalMet ? "met" : "not met",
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
int CheckIdle(const std::string& level) {
  const LevelOutcome untouched = RunLevel(level, ScriptedInputSource{});
  if (untouched.lineLevel) return CheckLineIdle(level, untouched);
  int failures = 0;
  if (untouched.goalMet) {
    std::printf("%-8s solves itself with no input\n", level.c_str());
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> levels;
  int requiredStars = 3;
  bool checkIdle = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check-idle") checkIdle = true;
    else if (a == "--stars" && i + 1 < argc) requiredStars = std::stoi(argv[++i]);
    else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: ideora-verify [--stars N] [--check-idle] [LEVEL…]\n");
      return 2;
    } else levels.push_back(SceneName(a));
  }
  if (levels.empty())
    for (int n = 1; n <= 45; ++n)
      if (FileExists(SolutionPath("Level" + std::to_string(n)))) levels.push_back("Level" + std::to_string(n));

  int failedLevels = 0;
  for (const std::string& level : levels) {
    int failures = 0;
    std::string error;
    auto script = ScriptedInputSource::LoadFile(SolutionPath(level), error);
    if (!script) {
      std::printf("%s: no solution (%s)\n", level.c_str(), error.c_str());
      ++failedLevels;
      continue;
    }
    const LevelOutcome o = RunLevel(level, *script);
    if (!(o.lineLevel ? ReportLine(level, o) : ReportDrawing(level, o, requiredStars))) ++failures;
    if (checkIdle) failures += CheckIdle(level);
    if (failures) ++failedLevels;
  }
  std::printf("%zu passed, %d failed\n", levels.size() - static_cast<size_t>(failedLevels), failedLevels);
  return failedLevels == 0 ? 0 : 1;
}
