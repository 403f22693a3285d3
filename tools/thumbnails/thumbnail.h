#pragma once
// Level thumbnails for the grid: the level as it opens, drawn by the game's
// own renderer, shrunk onto the rounded tile every grid button has.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/rgb_image.h"

namespace ideora {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// The tile every grid button shares, in a square of `size` pixels: the same
// rounded square the placeholder tiles used (inset 6/160, corner 26/160).
// `frame` must be a square `factor` times larger than the tile; each tile
// pixel averages factor × factor frame pixels. The frame's sky (the colour of
// its corner) becomes the tile's own colour, a light rim runs inside the
// edge, and outside the tile is transparent, its edge anti-aliased.
RgbaImage ThumbnailTile(const RgbImage& frame, int size);

// A PNG with alpha; false when the file cannot be written.
bool SaveRgbaPng(const RgbaImage& image, const std::string& path);

// Paints `scene` as it opens onto a tile of `size` pixels; nullopt with
// `error` when the level cannot be drawn.
std::optional<RgbaImage> PaintThumbnail(const std::string& scene, int size, std::string& error);

}  // namespace ideora
