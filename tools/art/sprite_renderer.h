#pragma once
// Paints a sprite source: per shape its shadow, then its fill, then its
// outline, each over what the shapes before it left.
#include <optional>
#include <string>

#include "tools/art/font_book.h"
#include "tools/art/sprite_image.h"
#include "tools/art/sprite_source.h"

namespace ideora::art {

// Empty, and `error` names the sprite and says why, when a font is missing
// or SDL fails.
std::optional<SpriteImage> RenderSprite(const SpriteSource& sprite, FontBook& fonts, std::string& error);

}  // namespace ideora::art
