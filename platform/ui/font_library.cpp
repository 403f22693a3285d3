/*
 * Finds a font file, reads it into memory once, on a worker thread where there are threads, and
 * hands out SDL_ttf fonts opened from those bytes. Load() fills bytes_, problem_ and fallback_ and
 * only then moves state_ from Loading to Ready or Missing; Font() and problem() check the state
 * before they touch them. Faces are opened on first use, one per index, and resized on demand;
 * FontMetrics measures text through those same faces.
 */
#include "platform/ui/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdio>

#include "platform/core/threads.h"
#include "platform/files/file_ops.h"
#include "platform/files/paths.h"

namespace ideora {
namespace {

constexpr const char* kMissingFont =
    "text: the font Noto Sans CJK (NotoSansCJK-Regular.ttc) is not installed; install the Debian package "
    "fonts-noto-cjk. Labels draw nothing until then.";

// Gives an empty string when the command cannot be started or its answer is not an existing file
// of the collection.
std::string AskFontconfig() {
  FILE* pipe = popen("fc-match -f '%{file}' 'Noto Sans CJK SC' 2>/dev/null", "r");
  if (!pipe) return {};
  std::string out;
  std::array<char, 512> chunk{};
  while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) out.append(chunk.data(), n);
  pclose(pipe);
  // fontconfig always names some font: only the collection itself will do.
  return out.find("NotoSansCJK") != std::string::npos && FileExists(out) ? out : std::string();
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD, which no
// fallback font needs to have for the label to be refused.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Only this one byte is skipped, so decoding picks up again at the very next one.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E4 B8 AD the length is 3 and the mask 0x0F,
    // leaving 4; the next bytes add 0x38 and 0x2D, six bits each, giving U+4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<size_t>(length);
  }
  return out;
}

// The CJK collection is 19.5 MB; no font the game would use comes near this.
constexpr std::size_t kLargestFont = 64u << 20;

bool ReadAll(const std::string& path, std::vector<unsigned char>& out) {
  std::string why;
  auto bytes = ReadRegularFile(path, kLargestFont, why);
  // An empty file counts as unreadable, and `out` is left as it was on failure.
  if (!bytes || bytes->empty()) return false;
  out = std::move(*bytes);
  return true;
}

}  // namespace

std::string LocateCjkFont() {
  for (const char* path :
       {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc"}) {
    if (FileExists(path)) return path;
  }
  // Starting a process is the last resort, after the fixed paths have failed.
  return AskFontconfig();
}

std::string LocateLatinFont() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
    if (FileExists(path)) return path;
  }
  return "";
}

FontLibrary::FontLibrary(std::function<std::string()> locate, std::function<std::string()> locateFallback)
    : locate_(std::move(locate)), locateFallback_(std::move(locateFallback)) {}

FontLibrary::~FontLibrary() {
  // The worker writes to this object's members, so it must end before they go. The fonts are
  // closed here while bytes_, which they read from, still exists.
  if (worker_.joinable()) worker_.join();
  for (auto& [index, face] : faces_)
    if (face.font) TTF_CloseFont(face.font);
  // SDL_ttf counts its users: this only shuts it down if no one else uses it.
  if (ttfStarted_) TTF_Quit();
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library(LocateCjkFont, LocateLatinFont);
  return library;
}

void FontLibrary::StartLoading() {
  if (state() != State::NotStarted) return;
  // Set before Load() starts; afterwards it could overwrite the final state the worker stores.
  state_.store(State::Loading, std::memory_order_release);
  if constexpr (kHasThreads) worker_ = std::thread([this] { Load(); });
  else Load();
}

void FontLibrary::Load() {
  const std::string path = locate_();
  if (path.empty()) {
    problem_ = kMissingFont;
  } else if (!ReadAll(path, bytes_)) {
    problem_ = "text: cannot read the font " + path + " (package fonts-noto-cjk). Labels draw nothing.";
  }
  // problem_ stays set when the fallback is used, so the missing font is still reported although
  // labels can draw.
  if (!problem_.empty() && locateFallback_) {
    const std::string latin = locateFallback_();
    if (!latin.empty() && ReadAll(latin, bytes_)) {
      fallback_ = true;
      problem_ = "text: the font Noto Sans CJK (NotoSansCJK-Regular.ttc) is not installed; install the Debian "
                 "package fonts-noto-cjk. Until then labels use " + latin +
                 ", and those in a script it lacks (Chinese, Japanese, Korean) draw nothing.";
    }
  }
  // Stored last, with release order, so a thread that acquires Ready or Missing also sees the
  // bytes and the message.
  state_.store(problem_.empty() || fallback_ ? State::Ready : State::Missing, std::memory_order_release);
}

void FontLibrary::WaitUntilLoaded() {
  StartLoading();
  // Not joinable when Load() ran inline or an earlier call already joined; joining then would
  // throw.
  if (worker_.joinable()) worker_.join();
}

const std::string& FontLibrary::problem() const {
  static const std::string none;
  const State now = state();
  // While loading, the worker may be writing problem_, so callers get the empty string until the
  // state is final.
  return now == State::Missing || now == State::Ready ? problem_ : none;
}

bool FontLibrary::Covers(TTF_Font* font, std::string_view text) const {
  // Coverage is checked only for the fallback font; with the CJK collection any text passes.
  if (!fallback_) return true;
  for (const char32_t c : CodePoints(text)) {
    if (c == '\n' || c == ' ') continue;
    if (!TTF_GlyphIsProvided32(font, c)) return false;
  }
  return true;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize) {
  if (state() != State::Ready) return nullptr;
  auto it = faces_.find(face);
  if (it == faces_.end()) {
    if (!ttfStarted_) ttfStarted_ = TTF_Init() == 0;
    auto open = [&](int index) -> TTF_Font* {
      if (!ttfStarted_) return nullptr;
      // SDL reads bytes_ in place without a copy, so the buffer must stay unchanged while a font
      // is open. The 1 makes SDL_ttf free the stream wrapper, not the bytes.
      return TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, pixelSize,
                                 index);
    };
    TTF_Font* font = open(face);
    // A file with a single face has only index 0, so a request for index 2 ends up there, still
    // stored under 2.
    if (!font && face != 0) font = open(0);
    // A face that cannot be opened stays null: it is not tried every frame.
    it = faces_.emplace(face, OpenFace{font, pixelSize}).first;
  }
  OpenFace& open = it->second;
  if (!open.font) return nullptr;
  // One font object serves all sizes of a face: a pointer returned earlier changes size with it,
  // so callers ask again before each use.
  if (open.pixelSize != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) != 0) return nullptr;
    open.pixelSize = pixelSize;
  }
  return open.font;
}

int FontMetrics::LineWidth(std::string_view text, int pixelSize) {
  TTF_Font* font = library_.Font(face_, pixelSize);
  if (!font) return 0;
  // A string_view need not end in a null byte, which SDL_ttf relies on, hence the copy.
  scratch_.assign(text);
  int width = 0, height = 0;
  TTF_SizeUTF8(font, scratch_.c_str(), &width, &height);
  return width;
}

int FontMetrics::LineHeight(int pixelSize) {
  TTF_Font* font = library_.Font(face_, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace ideora
