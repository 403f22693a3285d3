#pragma once
// A PNG's size from its header alone, so layout knows a sprite's shape
// without decoding it (headless runs never decode sprites at all).
#include <cstddef>
#include <optional>
#include <string>

namespace ideora {

// Far beyond any picture the game shows: a larger file is refused unread.
inline constexpr std::size_t kLargestImageFile = 64u << 20;

struct PixelExtent {
  int width = 0, height = 0;
  friend bool operator==(PixelExtent, PixelExtent) = default;
};

// The width and height in the file's IHDR chunk; nullopt when the file cannot
// be read or is not a PNG.
std::optional<PixelExtent> ReadPngSize(const std::string& path);

}  // namespace ideora
