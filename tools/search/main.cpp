// ideora-search [--seed S] [--jobs N] [--out DIR] [--two-strokes N]
//               [--scribbles N] [--perturbations N] [--check]
//               [--unfinished N,N…] [LEVEL…]
// Tries careless strokes on each drawing level, and its shipped solution
// drawn a little off, in parallel headless runs; prints per level what
// solves it, writes every solving careless attempt as a solution file under
// DIR/LevelN/ (replay one with ideora-verify --solution FILE LEVEL), and the
// table of all levels to DIR/summary.tsv. With --check it also holds each
// level to its limits and the set to a rising curve, and fails if one breaks;
// a level named --unfinished is still being reworked: its breaches are shown
// without failing, and it fails once it holds them, to come off the list.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/level_run.h"
#include "game/state/settings.h"
#include "platform/files/paths.h"
#include "tools/search/attempts.h"
#include "tools/search/level_limits.h"
#include "tools/search/tally.h"
#include "tools/search/worker_pool.h"

namespace {

using namespace ideora;

struct Options {
  std::uint64_t seed = 1;
  // hardware_concurrency() may return 0 when the count is unknown; there is then still one worker.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string out = "search";
  AttemptCounts counts;
  bool check = false;
  std::set<int> unfinished;
  std::vector<std::string> levels;
};

// Lets a level be given as "7" or "Level7"; both become "Level7".
std::string SceneName(const std::string& arg) { return arg.rfind("Level", 0) == 0 ? arg : "Level" + arg; }
// Skips the five letters of "Level", so it needs a name that came through SceneName. A name with
// no number after them gives 0.
int LevelNumber(const std::string& scene) { return std::atoi(scene.c_str() + 5); }

// Returns nothing when the usage text should be shown. With no level named, the whole set is
// searched.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last fails its own test and falls through to the "--"
    // branch, which rejects it like an unknown one.
    const bool hasValue = i + 1 < argc;
    if (a == "--seed" && hasValue) o.seed = std::stoull(argv[++i]);
    else if (a == "--jobs" && hasValue) o.jobs = std::stoi(argv[++i]);
    else if (a == "--out" && hasValue) o.out = argv[++i];
    else if (a == "--two-strokes" && hasValue) o.counts.twoStrokes = std::stoi(argv[++i]);
    else if (a == "--scribbles" && hasValue) o.counts.scribbles = std::stoi(argv[++i]);
    else if (a == "--perturbations" && hasValue) o.counts.perturbations = std::stoi(argv[++i]);
    else if (a == "--check") o.check = true;
    else if (a == "--unfinished" && hasValue) {
      std::istringstream list(argv[++i]);
      for (std::string n; std::getline(list, n, ',');) o.unfinished.insert(std::atoi(n.c_str()));
    }
    else if (a.rfind("--", 0) == 0) return std::nullopt;
    else o.levels.push_back(SceneName(a));
  }
  if (o.levels.empty())
    for (int n = 1; n <= Settings::kLevelCount; ++n) o.levels.push_back("Level" + std::to_string(n));
  return o;
}

// What a level is like when it opens, and its shipped solution.
struct Survey {
  std::string scene;
  bool drawing = false;  // loaded, and not a line level
  LevelLayout layout;
  // Empty when no solution file could be loaded; the level then gets no perturbations.
  std::optional<ScriptedInputSource> solution;
  std::string shipped;  // how the shipped solution did
};

// Read in a worker: the engine must not run in this process, which forks.
std::string SurveyText(const std::string& scene) {
  // An empty script leaves the level untouched, so the outcome describes it as it opens. The text
  // is a flag on the first line, then one tagged line per target (T), body (B) and solution result
  // (S), which ReadSurvey takes apart again.
  const LevelOutcome o = RunLevel(scene, ScriptedInputSource{});
  std::ostringstream text;
  text << (o.loaded && !o.lineLevel) << "\n";
  for (Vec2 t : o.targets) text << "T " << t.x << " " << t.y << "\n";
  // The name goes last because it may hold spaces. Numbers are rounded as they are printed, which
  // does no harm to repeatability: every later list of attempts is built from this same text.
  for (const LevelBody& b : o.bodies) text << "B " << b.dynamic << " " << b.position.x << " " << b.position.y << " " << b.radius << " " << b.name << "\n";
  std::string error;
  // Without a loadable solution no S line is written, and ReadSurvey keeps its "no solution".
  if (auto solution = ScriptedInputSource::LoadFile(SolutionPath(scene), error)) {
    const LevelOutcome s = RunLevel(scene, *solution);
    text << "S " << (s.goalMet ? "solves with " + std::to_string(s.stars) + " stars" : std::string("does not solve")) << "\n";
  }
  return text.str();
}

// Must read the fields in the order SurveyText writes them.
Survey ReadSurvey(const std::string& scene, const std::string& text) {
  Survey s{scene, false, {}, {}, "no solution"};
  std::istringstream in(text);
  in >> s.drawing;
  std::string tag;
  while (in >> tag) {
    if (tag == "T") {
      Vec2 t;
      in >> t.x >> t.y;
      s.layout.targets.push_back(t);
    } else if (tag == "B") {
      LevelBody b;
      in >> b.dynamic >> b.position.x >> b.position.y >> b.radius;
      // Skips the space before the name, then takes the rest of the line, spaces included.
      std::getline(in >> std::ws, b.name);
      s.layout.bodies.push_back(b);
    } else if (tag == "S") {
      std::getline(in >> std::ws, s.shipped);
    }
  }
  std::string error;
  // Loading the file doesn't run the engine, so this process can do it for itself instead of
  // receiving the script as text.
  s.solution = ScriptedInputSource::LoadFile(SolutionPath(scene), error);
  return s;
}

// Levels count from 1 and the table from 0, so level 3 reads targets[2]. A level outside the table
// gets 0.
int TargetOf(int level) {
  const auto& targets = StrokeTargets();
  return level >= 1 && static_cast<std::size_t>(level) <= targets.size() ? targets[level - 1] : 0;
}

// Called anew wherever the attempts are needed. Job numbers are positions in this list, so for the
// same survey and options it must return the same attempts in the same order each time.
std::vector<Attempt> AttemptsOf(const Survey& s, const Options& o) {
  return LevelAttempts(s.layout, s.solution ? &*s.solution : nullptr, o.counts, o.seed, LevelNumber(s.scene));
}

std::string Percent(const Count& c) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * c.Share());
  return text;
}

std::string Fraction(const Count& c) { return std::to_string(c.solved) + "/" + std::to_string(c.tried); }

// Each solving careless attempt as a solution file, listed with its name in solves.txt.
void WriteSolves(const std::filesystem::path& folder, const std::vector<Attempt>& attempts,
                 const std::vector<RunRecord>& runs) {
  std::filesystem::remove_all(folder);  // an earlier search's files would read as this one's
  std::ofstream list;
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    // runs[i] belongs to attempts[i]. Perturbed attempts are left out, as they are only the
    // shipped solution again, a little off.
    if (!runs[i].goalMet || attempts[i].family == Family::Perturbed) continue;
    // The folder is made at the first solve, so a level that no careless attempt solves ends up
    // without one.
    if (!list.is_open()) {
      std::filesystem::create_directories(folder);
      list.open(folder / "solves.txt");
    }
    char file[48];
    // The number is the attempt's place in the level's list, padded so that files sort in that
    // order: a tap at place 42 becomes 0042-tap.json.
    std::snprintf(file, sizeof file, "%04zu-%s.json", i, FamilyName(attempts[i].family));
    std::ofstream(folder / file) << attempts[i].script.ToJson();
    list << file << "  " << runs[i].stars << " stars  " << attempts[i].name << "\n";
  }
}

// The simplest solve is kept as an index, so this must be given the same list that was tallied.
void PrintLevel(const Survey& s, const LevelTally& t, const std::vector<Attempt>& attempts) {
  std::printf("%-8s target %d  one-stroke %s (3 stars %d)  taps %s  two-stroke %s (3 stars %d)  below target %d  "
              "scribbles %s  perturbed %s%s\n",
              s.scene.c_str(), t.target, Fraction(t.oneStroke).c_str(), t.oneStroke.threeStars, Fraction(t.taps).c_str(),
              Fraction(t.twoStrokes).c_str(), t.twoStrokes.threeStars, t.belowTarget, Percent(t.scribbles).c_str(),
              t.perturbed.tried ? Percent(t.perturbed).c_str() : "-",
              t.failedRuns ? ("  runs failed " + std::to_string(t.failedRuns)).c_str() : "");
  std::printf("%-8s shipped solution %s; simplest careless solve: %s\n", "", s.shipped.c_str(),
              t.simplest ? attempts[*t.simplest].name.c_str() : "none");
}

// Prints every limit a level breaks, and the curve's when the whole set was
// searched (a part of it says nothing about the curve).
bool HoldsLimits(const std::vector<LevelTally>& tallies, const std::vector<double>& levelNumbers,
                 const std::vector<double>& shares, const std::set<int>& unfinished) {
  int breaches = 0;
  for (const LevelTally& t : tallies) {
    const std::vector<std::string> found = LimitBreaches(t);
    // An unfinished level's breaches are printed but not counted.
    const bool isUnfinished = unfinished.count(t.level) > 0;
    for (const std::string& b : found) {
      std::printf("Level%d%s breaks a limit: %s\n", t.level, isUnfinished ? " (unfinished)" : "", b.c_str());
      if (!isUnfinished) ++breaches;
    }
    // Counted as a breach so that the check fails until the level is taken off the list.
    if (isUnfinished && found.empty()) {
      std::printf("Level%d holds its limits: it is no longer unfinished\n", t.level);
      ++breaches;
    }
  }
  // Tallies exist only for levels that were surveyed and are drawing levels; if one was left out,
  // the count falls short and the curve is not judged.
  if (tallies.size() == static_cast<std::size_t>(Settings::kLevelCount)) {
    const double correlation = RankCorrelation(levelNumbers, shares);
    // A falling share gives a negative correlation, so lower is better: -0.7 holds and -0.5 breaks
    // the limit.
    if (correlation > kMostCurveCorrelation) {
      std::printf("the set breaks a limit: the careless share's rank correlation with the level number is %.2f (at most %.1f)\n",
                  correlation, kMostCurveCorrelation);
      ++breaches;
    }
  }
  if (breaches == 0)
    std::printf("every %slevel searched holds its limits\n", unfinished.empty() ? "" : "finished ");
  return breaches == 0;
}

}  // namespace

// Works in two parallel rounds. The first surveys each level; the second plays every attempt of
// every drawing level as one long row of numbered jobs. This process then rebuilds each level's
// attempts, matches them with the results by job number, and tallies, prints and writes them. It
// returns 2 for a bad command line, 1 when --check finds a breach, and 0 otherwise.
int main(int argc, char** argv) {
  const std::optional<Options> parsed = Parse(argc, argv);
  if (!parsed) {
    std::fprintf(stderr, "usage: ideora-search [--seed S] [--jobs N] [--out DIR] [--two-strokes N] [--scribbles N] "
                         "[--perturbations N] [--check] [--unfinished N,N…] [LEVEL…]\n");
    return 2;
  }
  const Options& o = *parsed;
  const auto began = std::chrono::steady_clock::now();

  const std::vector<JobResult> surveyed = RunInWorkers(o.levels.size(), o.jobs, 1 << 16,
                                                       [&](std::size_t i) { return SurveyText(o.levels[i]); });
  std::vector<Survey> surveys;
  for (std::size_t i = 0; i < o.levels.size(); ++i) {
    // A level that can't be surveyed is reported and dropped, so from here on positions in surveys
    // may differ from those in o.levels.
    if (!surveyed[i].ran) {
      std::printf("%-8s cannot be surveyed: %s\n", o.levels[i].c_str(), surveyed[i].text.c_str());
      continue;
    }
    Survey s = ReadSurvey(o.levels[i], surveyed[i].text);
    if (s.drawing) surveys.push_back(std::move(s));
    else std::printf("%-8s is not a drawing level; skipped\n", o.levels[i].c_str());
  }

  // Jobs run level by level; a worker keeps the attempts of the level it is on.
  std::vector<std::size_t> firstJob{0};
  // Running totals, with one more entry than there are levels: lists of 10 and 20 attempts give 0,
  // 10, 30. Level l owns the jobs from firstJob[l] up to, but not including, firstJob[l + 1].
  for (const Survey& s : surveys) firstJob.push_back(firstJob.back() + AttemptsOf(s, o).size());
  // No level has this index, so the first job always builds its list.
  std::size_t cachedLevel = surveys.size();
  std::vector<Attempt> cached;
  const auto runJob = [&](std::size_t job) {
    // Finds the last level that starts at or before the job. With 0, 10, 30, job 10 has its upper
    // bound at index 2, so it belongs to level 1 and is attempt 0 there.
    const std::size_t l = static_cast<std::size_t>(std::upper_bound(firstJob.begin(), firstJob.end(), job) - firstJob.begin()) - 1;
    if (l != cachedLevel) {
      cached = AttemptsOf(surveys[l], o);
      cachedLevel = l;
    }
    const Attempt& a = cached[job - firstJob[l]];
    // The script's events are counted in frames, so playing it at another rate than a.fps would
    // change its timing.
    const LevelOutcome r = RunLevel(surveys[l].scene, a.script, LevelRunOptions::AtFps(a.fps));
    // Three numbers separated by spaces, read back below in the same order.
    return std::to_string(r.goalMet) + " " + std::to_string(r.stars) + " " + std::to_string(r.strokes);
  };
  const std::size_t total = firstJob.back();
  std::printf("%zu levels, %zu runs in %d worker%s, seed %llu\n", surveys.size(), total, o.jobs, o.jobs == 1 ? "" : "s",
              static_cast<unsigned long long>(o.seed));
  // The progress line rewrites itself with a carriage return, which would only clutter a log file.
  // It goes to stderr, apart from the results on stdout.
  const bool terminal = isatty(STDERR_FILENO);
  const std::vector<JobResult> results = RunInWorkers(total, o.jobs, 32, runJob, [&](std::size_t done) {
    if (terminal) std::fprintf(stderr, "\r%zu/%zu runs", done, total);
  });
  if (terminal) std::fprintf(stderr, "\n");

  std::vector<LevelTally> tallies;
  for (std::size_t l = 0; l < surveys.size(); ++l) {
    // One level's attempts are held at a time, rather than those of the whole set.
    const std::vector<Attempt> attempts = AttemptsOf(surveys[l], o);
    std::vector<RunRecord> runs;
    for (std::size_t j = firstJob[l]; j < firstJob[l + 1]; ++j) {
      RunRecord r;
      r.ran = results[j].ran;
      // A run that failed has no numbers to read and keeps the record's defaults. It is still
      // added to the list, so that runs and attempts stay in step.
      if (r.ran) std::istringstream(results[j].text) >> r.goalMet >> r.stars >> r.strokes;
      runs.push_back(r);
    }
    const int level = LevelNumber(surveys[l].scene);
    tallies.push_back(Tally(level, TargetOf(level), attempts, runs));
    PrintLevel(surveys[l], tallies.back(), attempts);
    // Clears only the folders of levels searched this time; those of other levels stay as they
    // are.
    WriteSolves(std::filesystem::path(o.out) / surveys[l].scene, attempts, runs);
  }

  // Opening a file doesn't create its folder, and there may be none yet if nothing was solved.
  std::filesystem::create_directories(o.out);
  std::ofstream tsv(std::filesystem::path(o.out) / "summary.tsv");
  // The columns must stay in the order in which the rows below are written. A perturbation share
  // of -1 means none were tried, which a share of 0 could not tell apart from none solving.
  tsv << "level\ttarget\tcareless solved\tcareless tried\tthree stars\tone-stroke solved\tone-stroke tried\t"
         "taps solved\ttaps tried\tbelow target\tscribble share\tperturbation share\tsimplest\n";
  std::vector<double> levelNumbers, shares;
  for (std::size_t l = 0; l < tallies.size(); ++l) {
    const LevelTally& t = tallies[l];
    const Count careless = t.Careless();
    tsv << t.level << "\t" << t.target << "\t" << careless.solved << "\t" << careless.tried << "\t" << careless.threeStars
        << "\t" << t.oneStroke.solved << "\t" << t.oneStroke.tried << "\t" << t.taps.solved << "\t" << t.taps.tried
        << "\t" << t.belowTarget << "\t" << t.scribbles.Share() << "\t" << (t.perturbed.tried ? t.perturbed.Share() : -1)
        << "\t" << (t.simplest ? AttemptsOf(surveys[l], o)[*t.simplest].name : "") << "\n";
    levelNumbers.push_back(t.level);
    shares.push_back(careless.Share());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Two levels could only give a perfect correlation one way or the other, or a tie, so it takes
  // three to say anything.
  if (tallies.size() >= 3)
    std::printf("rank correlation of the careless share with the level number: %.2f\n",
                RankCorrelation(levelNumbers, shares));
  std::printf("%zu runs in %.1f s with %d worker%s; solving attempts and summary.tsv in %s/\n", total, seconds, o.jobs,
              o.jobs == 1 ? "" : "s", o.out.c_str());
  // Without --check the limits are not even looked at, and breaches never change the exit code.
  return o.check && !HoldsLimits(tallies, levelNumbers, shares, o.unfinished) ? 1 : 0;
}
