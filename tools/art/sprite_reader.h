#pragma once
// Reads sprite source files (JSON; the format is described in
// assets/art/README.md). A file with any fault gives no sprites at all and
// one error that names the file, the sprite and the key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/sprite_source.h"

namespace ideora::art {

// `fileName` only labels the error.
std::optional<std::vector<SpriteSource>> ReadSpriteSources(std::string_view text, const std::string& fileName,
                                                           std::string& error);

}  // namespace ideora::art
