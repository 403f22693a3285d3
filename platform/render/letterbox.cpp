/*
 * Finds the largest centred box of a given shape within an output, comparing cross products rather
 * than rounded ratios.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace ideora {

PixelBox LetterboxBox(PixelSize output, PixelSize shape) {
  const PixelBox whole{0, 0, std::max(0, output.width), std::max(0, output.height)};
  if (shape.width <= 0 || shape.height <= 0 || output.width <= 0 || output.height <= 0) return whole;
  // Cross-multiplied in 64 bits so an exact fit stays exact (no bars of one pixel).
  const long long wide = static_cast<long long>(output.width) * shape.height;
  const long long tall = static_cast<long long>(output.height) * shape.width;
  if (wide == tall) return whole;
  if (wide > tall) {
    // A 720 by 1280 shape in 1920 by 1080 gives 777600 / 1280 = 607.5, rounded to 608, with x =
    // 656. An extremely thin shape still gets one pixel.
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(tall) / shape.height)));
    return {(output.width - width) / 2, 0, width, output.height};
  }
  const int height = std::max(1, static_cast<int>(std::lround(static_cast<double>(wide) / shape.width)));
  return {0, (output.height - height) / 2, output.width, height};
}

}  // namespace ideora
