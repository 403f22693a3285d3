#pragma once
// The whole job of ideora-make-sprites: read every source file, then paint
// each sprite and write it as <name>.png.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tools/art/font_book.h"

namespace ideora::art {

struct MakeSpritesOptions {
  std::vector<std::string> sources;  // JSON sprite source files
  std::string outputFolder;          // created when missing
  std::string fontFolder = kDefaultFontFolder;
};

// All sources are read before anything is written, so a malformed file
// leaves the output folder as it was. The first fault is logged as an error
// naming the file, the sprite and the key, and ends the run: returns false.
bool MakeSprites(const MakeSpritesOptions& options, Log& log);

}  // namespace ideora::art
