/*
 * Keeps the sprite's pixels as premultiplied colour, lays layers over them and turns the result
 * into a PNG. Paint blends each layer into the shared buffer, so the order of its calls decides
 * what ends up on top. PixelAt divides the alpha back out, and SavePng reads through it before
 * rounding to bytes.
 */
#include "tools/art/sprite_image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/render/mesh.h"

namespace ideora::art {
namespace {

Color Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Premultiplied colour at a pixel centre (sprite pixels).
Color PaintAt(const Paint& paint, Vec2 p) {
  if (const auto* solid = std::get_if<Color>(&paint)) return Premultiply(*solid);
  const auto& g = std::get<LinearGradient>(paint);
  const Vec2 axis = g.to - g.from;
  const float length2 = Dot(axis, axis);
  // How far `p` lies along the axis, held at the end colours beyond it: from x 0 to x 10, a pixel
  // centre at x 2.5 gives 25 / 100 = 0.25. Ends that coincide would divide by zero, so they give
  // the start colour.
  const float t = length2 > 0 ? std::clamp(Dot(p - g.from, axis) / length2, 0.0f, 1.0f) : 0.0f;
  return Lerp(Premultiply(g.start), Premultiply(g.end), t);
}

}  // namespace

SpriteImage::SpriteImage(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

void SpriteImage::Paint(const Coverage& coverage, const art::Paint& paint, float opacity) {
  const bool solid = std::holds_alternative<Color>(paint);
  // A solid colour does not depend on the position, so one evaluation serves the whole sprite.
  const Color flat = solid ? PaintAt(paint, {}) : Color{};
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float weight = coverage.at(x, y) * opacity;
      if (weight <= 0) continue;
      const Color src = solid ? flat : PaintAt(paint, {x + 0.5f, y + 0.5f});
      Color& dst = premultiplied_[static_cast<size_t>(y) * width_ + x];
      // Half-covered opaque white over opaque black keeps 0.5 of the black, giving 0.5 grey with
      // alpha 0.5 + 0.5 = 1.
      const float keep = 1 - src.a * weight;
      dst = {src.r * weight + dst.r * keep, src.g * weight + dst.g * keep,
             src.b * weight + dst.b * keep, src.a * weight + dst.a * keep};
    }
}

Color SpriteImage::PixelAt(int x, int y) const {
  const Color p = premultiplied_[static_cast<size_t>(y) * width_ + x];
  if (p.a <= 0) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

bool SpriteImage::SavePng(const std::string& path, std::string& error) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot create a surface: ") + SDL_GetError();
    return false;
  }
  for (int y = 0; y < height_; ++y) {
    // Rows are stepped by the pitch in bytes, which SDL may make longer than the pixels need.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
    for (int x = 0; x < width_; ++x) {
      const Color c = PixelAt(x, y);
      const Uint8 a = ToByte(c.a);
      // A pixel that rounds to clear is stored as clear black, whatever faint colour it had.
      row[x] = a == 0 ? SDL_MapRGBA(surface->format, 0, 0, 0, 0)
                      : SDL_MapRGBA(surface->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
    }
  }
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = "cannot write " + path + ": " + SDL_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace ideora::art
