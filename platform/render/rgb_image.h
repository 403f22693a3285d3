#pragma once
// A picture of the screen: 8-bit red, green, blue per pixel, no alpha, rows
// from the top, no padding between them.
#include <cstdint>
#include <optional>
#include <vector>

namespace ideora {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width × height × 3 bytes
};

// The image as the bytes of a PNG file (colour type RGB, 8 bits a channel);
// nullopt when the image is empty or the encoder fails.
std::optional<std::vector<std::uint8_t>> EncodePng(const RgbImage& image);

}  // namespace ideora
