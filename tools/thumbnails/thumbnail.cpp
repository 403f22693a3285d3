#include "tools/thumbnails/thumbnail.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "app/level_picture.h"

namespace ideora {
namespace {

// Frame pixels per tile pixel, each way: the renderer draws hard edges, the
// average smooths them.
constexpr int kSupersample = 3;

// The level's sky is the grid's own colour; on the tile it is lifted a little
// so every tile reads as a button, and a light rim closes it.
constexpr std::uint8_t kTileSky[3] = {0x2e, 0x40, 0x5a};
constexpr std::uint8_t kRim[3] = {0x5a, 0x72, 0x92};

// How much of the tile pixel centred at (x, y) lies inside the rounded
// square, from its signed distance to the edge.
// `shrink` moves the edge inwards by that many pixels.
float TileCoverage(float x, float y, int size, float shrink = 0) {
  const float inset = size * 6.0f / 160 + shrink, radius = size * 26.0f / 160 - shrink;
  const float half = size / 2.0f - inset;
  const float c = size / 2.0f;
  const float qx = std::abs(x - c) - (half - radius), qy = std::abs(y - c) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
  return std::clamp(radius - outside + 0.5f, 0.0f, 1.0f);
}

}  // namespace

RgbaImage ThumbnailTile(const RgbImage& frame, int size) {
  RgbaImage tile{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const int factor = size > 0 ? frame.width / size : 0;
  if (factor < 1 || frame.height != frame.width) return tile;
  // The frame's corner is always sky: the camera shows more width than a level has.
  const std::uint8_t* sky = frame.rgb.data();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int sum[3] = {};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const std::uint8_t* p = &frame.rgb[(static_cast<std::size_t>(y * factor + dy) * frame.width + x * factor + dx) * 3];
          const bool isSky = p[0] == sky[0] && p[1] == sky[1] && p[2] == sky[2];
          for (int k = 0; k < 3; ++k) sum[k] += isSky ? kTileSky[k] : p[k];
        }
      std::uint8_t* out = &tile.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      const float cover = TileCoverage(x + 0.5f, y + 0.5f, size);
      // The rim: what lies within a few pixels of the edge.
      const float rim = cover - TileCoverage(x + 0.5f, y + 0.5f, size, size * 3.0f / 160);
      for (int k = 0; k < 3; ++k)
        out[k] = static_cast<std::uint8_t>(std::lround(sum[k] / float(factor * factor) * (1 - rim) + kRim[k] * rim));
      out[3] = static_cast<std::uint8_t>(std::lround(255 * cover));
    }
  return tile;
}

bool SaveRgbaPng(const RgbaImage& image, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

std::optional<RgbaImage> PaintThumbnail(const std::string& scene, int size, std::string& error) {
  // A square frame: the level's camera shows its whole height, and its width
  // sits in the middle with the background on either side.
  LevelPictureOptions options;
  options.width = options.height = size * kSupersample;
  LevelPicture picture = PaintLevelAsItOpens(scene, options);
  if (!picture.frame) {
    error = picture.error;
    return std::nullopt;
  }
  auto pixels = picture.frame->ReadPixels();
  if (!pixels) {
    error = "the frame could not be read";
    return std::nullopt;
  }
  return ThumbnailTile(*pixels, size);
}

}  // namespace ideora
