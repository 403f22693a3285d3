// ideora-paint-thumbnails --out DIR [LEVEL…] — writes DIR/LevelN.png, the
// grid's picture of each level (every LevelN of the scene list with N from 1
// to 45 when none is named: the drawing levels and, on the grid's second page,
// the line levels), over the placeholder tiles.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "tools/common/level_pictures_args.h"
#include "platform/scene/project_settings.h"
#include "tools/thumbnails/thumbnail.h"

namespace {

using namespace ideora;

constexpr int kTileSize = 160;  // the grid's sprites are painted at 160 pixels
constexpr int kGridLevels = 45;

std::vector<std::string> GridLevels(std::string& error) {
  auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
  std::vector<std::string> levels;
  if (!project) return levels;
  for (int n = 1; n <= kGridLevels; ++n) {
    const std::string name = "Level" + std::to_string(n);
    if (project->HasScene(name)) levels.push_back(name);
  }
  return levels;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = ParseLevelPicturesArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr, "usage: ideora-paint-thumbnails --out DIR [LEVEL…]\n");
    return 2;
  }
  const std::string& outDir = args->outDir;
  std::vector<std::string> levels = args->levels;
  std::string error;
  if (levels.empty()) levels = GridLevels(error);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::filesystem::create_directories(outDir);
  int failed = 0;
  for (const std::string& level : levels) {
    auto tile = PaintThumbnail(level, kTileSize, error);
    const std::string path = outDir + "/" + level + ".png";
    if (!tile) std::fprintf(stderr, "%s: %s\n", level.c_str(), error.c_str());
    else if (!SaveRgbaPng(*tile, path)) std::fprintf(stderr, "%s: cannot write %s\n", level.c_str(), path.c_str());
    else continue;
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}
