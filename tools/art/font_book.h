#pragma once
// The fonts text shapes are set in: Noto Sans CJK from Debian's
// fonts-noto-cjk, regular and bold, opened once per size and kept.
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ideora::art {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Where Debian installs the fonts.
inline constexpr const char* kDefaultFontFolder = "/usr/share/fonts/opentype/noto";

class FontBook {
 public:
  // `folder` holds NotoSansCJK-Regular.ttc and NotoSansCJK-Bold.ttc.
  explicit FontBook(std::string folder);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // One line of white text with its coverage in the alpha channel, the font
  // `pixelSize` pixels to the em. Null, and `error` says why, when the font
  // cannot be opened or the text not set.
  SurfacePtr Render(const std::string& text, int pixelSize, bool bold, std::string& error);

 private:
  TTF_Font* Open(int pixelSize, bool bold, std::string& error);

  std::string folder_;
  bool ready_ = false;  // TTF_Init succeeded
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace ideora::art
