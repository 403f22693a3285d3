/*
 * Stores a window size as short text such as "540x960" and reads it back strictly. Reading caps
 * the file's length, drops one final newline, splits at the first "x" and puts both halves through
 * the same number check, so a malformed file yields no size instead of a partial one.
 */
#include "platform/render/window_size_file.h"

#include <charconv>
#include <iterator>

#include "platform/files/atomic_file.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"

namespace ideora {
namespace {

// Larger than any desktop: anything beyond is a damaged file, not a size.
constexpr int kLargest = 16384;
// Enough for "16384x16384\n" and a little slack; a longer file is not ours.
constexpr std::size_t kLongestFile = 32;

// from_chars stops quietly at the first character it can't use, so the end check is what rejects
// "540abc". The sign and range are checked after parsing.
bool ParseSide(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out > 0 && out <= kLargest;
}

}  // namespace

std::string WindowSizeFilePath() { return PersistentDataPath() + "/window-size"; }

std::optional<PixelSize> ReadWindowSize(const std::string& path) {
  std::string why;
  auto read = ReadRegularTextFile(path, kLongestFile, why);
  if (!read) return std::nullopt;
  std::string text = std::move(*read);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const size_t x = text.find('x');
  PixelSize size;
  // A second "x" fails too: "1x2x3" leaves "2x3" as the height, and parsing stops at its "x".
  if (x == std::string::npos || !ParseSide(std::string_view(text).substr(0, x), size.width) ||
      !ParseSide(std::string_view(text).substr(x + 1), size.height))
    return std::nullopt;
  return size;
}

bool WriteWindowSize(const std::string& path, PixelSize size, Log& log) {
  const std::string text = std::to_string(size.width) + "x" + std::to_string(size.height) + "\n";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return SaveAtomically(path, {bytes, text.size()}, RealFileOps(), log);
}

}  // namespace ideora
