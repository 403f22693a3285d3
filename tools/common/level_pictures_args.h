#pragma once
// The command line the programs that draw levels into pictures share:
// `--out DIR [LEVEL…]`, a level named as "LevelN" or just N.
#include <optional>
#include <string>
#include <vector>

namespace ideora {

struct LevelPicturesArgs {
  std::string outDir;
  std::vector<std::string> levels;  // empty: every level the program paints
};

// Nullopt on an unknown option or without --out.
inline std::optional<LevelPicturesArgs> ParseLevelPicturesArgs(int argc, char** argv) {
  LevelPicturesArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) args.outDir = argv[++i];
    else if (a.rfind("--", 0) == 0) return std::nullopt;
    else args.levels.push_back(a.rfind("Level", 0) == 0 ? a : "Level" + a);
  }
  if (args.outDir.empty()) return std::nullopt;
  return args;
}

}  // namespace ideora
