/*
 * Sets lines of text as SDL surfaces, sharing opened fonts between calls. Render gets its font
 * from Open, which looks it up by size and weight and loads it on a miss; the map owns it until
 * the FontBook goes, while the surface belongs to the caller. A failed SDL_ttf start is reported
 * only at the first request.
 */
#include "tools/art/font_book.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace ideora::art {
namespace {

// Every face of the collection has the Latin digits and letters; 0 is the
// Japanese one, whose Latin glyphs are the same as the others'.
constexpr int kFace = 0;

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

FontBook::FontBook(std::string folder) : folder_(std::move(folder)), ready_(TTF_Init() == 0) {}

FontBook::~FontBook() {
  // Fonts must be closed while SDL_ttf still runs, so TTF_Quit comes last, and only to match a
  // TTF_Init that succeeded.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* FontBook::Open(int pixelSize, bool bold, std::string& error) {
  if (!ready_) {
    error = std::string("cannot start SDL_ttf: ") + SDL_GetError();
    return nullptr;
  }
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = folder_ + (bold ? "/NotoSansCJK-Bold.ttc" : "/NotoSansCJK-Regular.ttc");
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, kFace);
  if (!font) {
    error = "cannot open font " + path + ": " + SDL_GetError();
    return nullptr;
  }
  // Only successful opens are kept, so a failed one is tried again next time.
  fonts_.emplace(key, font);
  return font;
}

SurfacePtr FontBook::Render(const std::string& text, int pixelSize, bool bold, std::string& error) {
  TTF_Font* font = Open(pixelSize, bold, error);
  if (!font) return nullptr;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!glyphs) {
    error = "cannot set \"" + text + "\": " + SDL_GetError();
    return nullptr;
  }
  return SurfacePtr(glyphs);
}

}  // namespace ideora::art
