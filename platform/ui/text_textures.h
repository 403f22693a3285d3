#pragma once
// Rendered labels kept as textures, keyed by what they show: the laid-out
// lines, pixel size, colour, font face and line alignment. A label that does
// not change costs one lookup a frame; textures no label asked for during
// many frames are destroyed.
//
// Textures belong to the renderer they were made for (SDL frees them with
// it); when the renderer changes, the old ones are forgotten, not destroyed.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;
namespace ideora {

class FontLibrary;

enum class LineAlign { Left, Center, Right };

struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
};

class TextTextures {
 public:
  TextTextures() = default;
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // `lines` joined by line feeds, rendered with face `face` of `fonts` on
  // first use; null texture while the font is not ready or when SDL_ttf
  // fails. A hit never touches the font: resizing a face costs far more
  // than the lookup, and labels of several sizes are drawn every frame.
  RenderedText Get(const std::string& lines, int pixelSize, Color color, int face, LineAlign align, FontLibrary& fonts,
                   SDL_Renderer* renderer);
  // After a frame's drawing, while the renderer is alive: destroys what has
  // gone unused too long.
  void EndFrame();
  void Forget();

  // Textures rendered since creation; a cache hit renders none.
  int rendered() const { return rendered_; }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    RenderedText text;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> entries_;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t frame_ = 0;
  int rendered_ = 0;
  std::string key_;  // reused so that a hit does not allocate
};

}  // namespace ideora
