// ideora-paint-hints --out DIR [LEVEL…] — writes DIR/Hint_LevelN.png for each
// level with a shipped solution (all of assets/solutions/ when no level is
// named): the level as it opens with the solution's strokes over it. A
// solution that does not solve its level gets no picture.
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/level_picture.h"
#include "app/level_run.h"
#include "platform/files/paths.h"
#include "tools/common/level_pictures_args.h"
#include "platform/ui/font_library.h"
#include "tools/hints/hint_picture.h"

namespace {

using namespace ideora;

// Each name is paired with its number so that the sort puts Level2 before Level10. The pattern
// must match the whole file name and refuses leading zeros, so Level01.json is skipped. A folder
// that cannot be opened gives an empty list, because the error goes into `ec` instead of being
// thrown.
std::vector<std::string> ShippedSolutions() {
  std::vector<std::pair<int, std::string>> found;
  const std::regex name(R"(Level([1-9][0-9]*)\.json)");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ProjectDataPath() + "/solutions", ec)) {
    std::smatch m;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) found.emplace_back(std::stoi(m[1]), "Level" + m[1].str());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> levels;
  for (auto& [n, level] : found) levels.push_back(level);
  return levels;
}

// 0 written, 1 failed.
int PaintHint(const std::string& level, const std::string& outDir) {
  std::string error;
  auto solution = ScriptedInputSource::LoadFile(SolutionPath(level), error);
  if (!solution) {
    std::fprintf(stderr, "%s: %s\n", level.c_str(), error.c_str());
    return 1;
  }
  // The solution is played through first, so a level whose goal it misses leaves before anything
  // is painted or written.
  const LevelOutcome outcome = RunLevel(level, *solution);
  if (!outcome.goalMet) {
    std::fprintf(stderr, "%s: its solution does not solve it; no hint picture\n", level.c_str());
    return 1;
  }
  LevelPicture picture = PaintLevelAsItOpens(level);
  if (!picture.frame) {
    std::fprintf(stderr, "%s: %s\n", level.c_str(), picture.error.c_str());
    return 1;
  }
  // The strokes are mapped to the world and drawn back through the picture's own camera, so they
  // line up with the level beneath. They must be painted before the frame is presented and saved.
  PaintHintStrokes(picture.frame->painter(), picture.camera, SolutionStrokes(*solution, picture.camera));
  picture.frame->Present();
  const std::string path = outDir + "/Hint_" + level + ".png";
  if (!picture.frame->SaveScreenshot(path)) {
    std::fprintf(stderr, "%s: cannot write %s\n", level.c_str(), path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = ParseLevelPicturesArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: ideora-paint-hints --out DIR [LEVEL…]\n");
    return 2;
  }
  const std::string& outDir = args->outDir;
  std::vector<std::string> levels = args->levels;
  std::filesystem::create_directories(outDir);
  // Loading is waited for before the first level is painted, and a failure ends the run with
  // status 1 and no picture written.
  FontLibrary& fonts = FontLibrary::Shared();
  fonts.StartLoading();
  fonts.WaitUntilLoaded();
  if (fonts.state() != FontLibrary::State::Ready) {
    std::fprintf(stderr, "%s\n", fonts.problem().c_str());
    return 1;
  }
  if (levels.empty()) levels = ShippedSolutions();
  int failed = 0;
  // A failed level does not stop the ones after it. With three levels and one failure, the other
  // two are still attempted, `failed` is 1 and the exit status is 1; status 2 is kept for a bad
  // command line.
  for (const std::string& level : levels) failed += PaintHint(level, outDir);
  return failed == 0 ? 0 : 1;
}
