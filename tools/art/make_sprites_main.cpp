// ideora-make-sprites [--fonts FOLDER] --out FOLDER SOURCE.json...
// Paints the game's sprites from their sources; the build runs it into the
// generated sprites folder.
#include <string>

#include "platform/core/log.h"
#include "tools/art/make_sprites.h"

int main(int argc, char** argv) {
  ideora::Log log;
  ideora::art::MakeSpritesOptions options;
  bool understood = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--out" || arg == "--fonts") && i + 1 < argc) {
      (arg == "--out" ? options.outputFolder : options.fontFolder) = argv[++i];
    } else if (arg.starts_with("--")) {
      understood = false;
    } else {
      options.sources.push_back(arg);
    }
  }
  if (!understood || options.outputFolder.empty() || options.sources.empty()) {
    log.Error("usage: ideora-make-sprites [--fonts FOLDER] --out FOLDER SOURCE.json...");
    return 2;
  }
  return ideora::art::MakeSprites(options, log) ? 0 : 1;
}
