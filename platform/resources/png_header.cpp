#include "platform/resources/png_header.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/files/file_ops.h"

namespace ideora {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The first byte is the most significant: 0, 0, 2, 208 gives 2 * 256 + 208 = 720. Widening before
// the shift keeps a high top byte out of signed arithmetic.
std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<PixelExtent> ReadPngSize(const std::string& path) {
  // Signature (8), then the first chunk, which must be IHDR: length (4),
  // type (4), width (4), height (4).
  constexpr std::size_t kHeaderBytes = 24;
  // Far beyond any picture the game shows; the same bound its decoding has.
  std::string why;
  const auto start = ReadRegularFileStart(path, kHeaderBytes, kLargestImageFile, why);
  if (!start || start->size() < kHeaderBytes) return std::nullopt;
  const unsigned char* header = start->data();
  if (std::memcmp(header, kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  if (std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
  const std::uint32_t width = BigEndian32(header + 16);
  const std::uint32_t height = BigEndian32(header + 20);
  // The format allows up to 2^31 - 1; zero is invalid.
  if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
  return PixelExtent{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace ideora
