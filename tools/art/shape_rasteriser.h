#pragma once
// Turns one shape into coverage: the engine's painter draws it in opaque
// white on a transparent surface four times the sprite's size each way, and
// every 4x4 block averages into one sprite pixel. The painter itself does no
// anti-aliasing; this is what smooths the sprites' edges.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "tools/art/coverage.h"
#include "tools/art/font_book.h"
#include "tools/art/sprite_source.h"

struct SDL_Renderer;

namespace ideora {
class Painter;
}

namespace ideora::art {

class ShapeRasteriser {
 public:
  // Device pixels per sprite pixel along each axis.
  static constexpr int kSupersample = 4;

  // For a sprite of `width` x `height` pixels. Null, and `error` says why,
  // when SDL cannot make the surface.
  static std::unique_ptr<ShapeRasteriser> Create(int width, int height, std::string& error);
  ~ShapeRasteriser();
  ShapeRasteriser(const ShapeRasteriser&) = delete;
  ShapeRasteriser& operator=(const ShapeRasteriser&) = delete;

  // What the shape's body covers: the area, the stroke's band, the glyphs.
  // Text is set through `fonts`; empty, and `error` says why, when that fails.
  std::optional<Coverage> Body(const Geometry& geometry, FontBook& fonts, std::string& error);
  // The band `width` pixels across centred on an area shape's edge.
  Coverage OutlineBand(const Geometry& geometry, float width);

 private:
  ShapeRasteriser(int width, int height, SDL_Surface* surface, SDL_Renderer* renderer);
  void Clear();
  Vec2 ToDevice(Vec2 spritePoint) const;
  std::vector<Vec2> ToDevice(const std::vector<Vec2>& spritePoints) const;
  void StrokeClosed(const std::vector<Vec2>& spriteOutline, float width);
  // Draws the glyphs' alpha with their inked box centred on `centre`.
  void StampCentred(const SDL_Surface& glyphs, Vec2 centre);
  Coverage Downsample();

  int width_, height_;  // sprite pixels
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace ideora::art
