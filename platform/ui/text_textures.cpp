/*
 * Looks each label up by a string key and renders it with SDL_ttf on a miss. Each use marks the
 * entry with the current frame number; EndFrame advances that number and destroys entries left
 * unmarked too long.
 */
#include "platform/ui/text_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/font_library.h"

namespace ideora {
namespace {

// About two seconds at 60 frames a second: a panel shown again soon after
// it was hidden finds its labels still made.
constexpr std::uint64_t kKeepFrames = 120;

// Clamped first, since a value outside 0 to 1 would not fit a byte; 0.196 becomes 50.
Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

int WrappedAlign(LineAlign align) {
  switch (align) {
    case LineAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case LineAlign::Center:
      return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

RenderedText TextTextures::Get(const std::string& lines, int pixelSize, Color color, int face, LineAlign align,
                               FontLibrary& fonts, SDL_Renderer* renderer) {
  if (renderer != renderer_) {
    // Must come before the assignment, because Forget also clears renderer_.
    Forget();
    renderer_ = renderer;
  }
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  key_.clear();
  // The commas keep 1,23 apart from 12,3. The text goes last, after a fixed count of numbers, so
  // commas inside it cannot be confused with them.
  for (int part : {pixelSize, face, static_cast<int>(align), int{c.r}, int{c.g}, int{c.b}, int{c.a}}) {
    key_ += std::to_string(part);
    key_ += ',';
  }
  key_ += lines;
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  TTF_Font* font = fonts.Font(face, pixelSize);
  // Nothing is stored here, so the next call asks for the font again.
  if (!font) return {};
  RenderedText made;
  // The alignment is state of the font object, which labels with other alignments may share, so it
  // is set before every render.
  TTF_SetFontWrappedAlign(font, WrappedAlign(align));
  // Wrap length 0: lines break only at the line feeds the layout put in.
  if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), c, 0)) {
    made = {SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
  }
  ++rendered_;
  // A failed render is stored too, with a null texture, and is not repeated while the label stays
  // in use.
  entries_[key_] = {made, frame_};
  return made;
}

void TextTextures::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [&](auto& item) {
    // An entry last used in frame 10 survives at 130 and goes at 131.
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.text.texture) SDL_DestroyTexture(item.second.text.texture);
    return true;
  });
}

void TextTextures::Forget() {
  entries_.clear();
  renderer_ = nullptr;
}

}  // namespace ideora
