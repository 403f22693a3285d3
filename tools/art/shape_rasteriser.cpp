/*
 * Measures how much of each sprite pixel a shape covers by drawing it in white on a transparent
 * surface kSupersample times larger each way, then averaging the alpha. Body and OutlineBand both
 * clear the shared surface, draw through the painter and finish in Downsample, so each result
 * stands alone and one rasteriser serves many shapes. Text takes another path: its glyphs come
 * from the FontBook and are written straight into the surface's pixels.
 */
#include "tools/art/shape_rasteriser.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/render/painter.h"
#include "tools/art/shape_outline.h"

namespace ideora::art {
namespace {

constexpr Color kInk = Color::White();
constexpr float kScale = static_cast<float>(ShapeRasteriser::kSupersample);

// Rows are stepped by pitch in bytes, since they may be padded, and then read as 32-bit pixels, so
// the surface must have 4 bytes a pixel. Taking mask and shift from the format lets glyph and
// target surfaces differ in channel order.
Uint8 AlphaOf(const SDL_Surface& s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  return static_cast<Uint8>((pixel & s.format->Amask) >> s.format->Ashift);
}

}  // namespace

std::unique_ptr<ShapeRasteriser> ShapeRasteriser::Create(int width, int height, std::string& error) {
  // With an alpha channel, unlike the engine's opaque offscreen frames:
  // coverage is read from it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width * kSupersample, height * kSupersample,
                                                        32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot create a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    // No ShapeRasteriser owns the surface yet, so it has to be freed here.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<ShapeRasteriser>(new ShapeRasteriser(width, height, surface, renderer));
}

ShapeRasteriser::ShapeRasteriser(int width, int height, SDL_Surface* surface, SDL_Renderer* renderer)
    : width_(width), height_(height), surface_(surface), renderer_(renderer),
      painter_(std::make_unique<Painter>(renderer)) {}

ShapeRasteriser::~ShapeRasteriser() {
  // Reverse order of creation: the painter uses the renderer, and the renderer draws into the
  // surface.
  painter_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void ShapeRasteriser::Clear() { painter_->Clear({0, 0, 0, 0}); }

Vec2 ShapeRasteriser::ToDevice(Vec2 p) const {
  // The painter counts y up from the bottom; sources count it down from the top.
  return {p.x * kScale, (static_cast<float>(height_) - p.y) * kScale};
}

std::vector<Vec2> ShapeRasteriser::ToDevice(const std::vector<Vec2>& points) const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  for (Vec2 p : points) out.push_back(ToDevice(p));
  return out;
}

void ShapeRasteriser::StrokeClosed(const std::vector<Vec2>& outline, float width) {
  // The outline needs at least one point, as loop[0] is read below.
  std::vector<Vec2> loop = ToDevice(outline);
  // Back to the start: the round caps of both ends, meeting there, make
  // that corner's join.
  loop.push_back(loop[0]);
  painter_->StrokePolyline(loop, width * kScale, width * kScale, kInk, kInk);
}

std::optional<Coverage> ShapeRasteriser::Body(const Geometry& geometry, FontBook& fonts,
                                              std::string& error) {
  Clear();
  // The visitor returns nothing, so a failed text is carried out of it in this flag; `error` is
  // already set by then.
  bool drawn = true;
  std::visit(
      [&](const auto& g) {
        using T = std::decay_t<decltype(g)>;
        if constexpr (std::is_same_v<T, Circle>) {
          painter_->FillCircle(ToDevice(g.centre), g.radius * kScale, kInk);
        } else if constexpr (std::is_same_v<T, RoundedRect>) {
          // kScale here only decides how many points the corners get; the outline stays in sprite
          // pixels until ToDevice scales it.
          painter_->FillConvexPolygon(ToDevice(RoundedRectOutline(g, kScale)), kInk);
        } else if constexpr (std::is_same_v<T, Polygon>) {
          painter_->FillPolygon(ToDevice(g.points), kInk);
        } else if constexpr (std::is_same_v<T, Star>) {
          painter_->FillPolygon(ToDevice(StarOutline(g)), kInk);
        } else if constexpr (std::is_same_v<T, Polyline>) {
          if (g.closed) {
            StrokeClosed(g.points, g.width);
          } else {
            painter_->StrokePolyline(ToDevice(g.points), g.width * kScale, g.width * kScale, kInk, kInk);
          }
        } else if constexpr (std::is_same_v<T, Ring>) {
          painter_->StrokeCircle(ToDevice(g.centre), g.radius * kScale, g.width * kScale, kInk);
        } else if constexpr (std::is_same_v<T, Arc>) {
          painter_->StrokePolyline(ToDevice(ArcCentreLine(g, kScale)), g.width * kScale,
                                   g.width * kScale, kInk, kInk);
        } else {
          // A new kind of geometry without its own branch stops the build here instead of being
          // drawn as text.
          static_assert(std::is_same_v<T, Text>);
          // Set at the enlarged size, so the glyphs get the same supersampling as the other
          // shapes.
          const int size = static_cast<int>(std::lround(g.size * kScale));
          SurfacePtr glyphs = fonts.Render(g.string, size, g.bold, error);
          if (glyphs) {
            StampCentred(*glyphs, g.centre);
          } else {
            drawn = false;
          }
        }
      },
      geometry);
  if (!drawn) return std::nullopt;
  return Downsample();
}

// Only the closed, filled shapes have a band. Polyline, Ring, Arc and Text match no branch and
// give coverage of zero everywhere.
Coverage ShapeRasteriser::OutlineBand(const Geometry& geometry, float width) {
  Clear();
  if (const auto* circle = std::get_if<Circle>(&geometry)) {
    painter_->StrokeCircle(ToDevice(circle->centre), circle->radius * kScale, width * kScale, kInk);
  } else if (const auto* rect = std::get_if<RoundedRect>(&geometry)) {
    StrokeClosed(RoundedRectOutline(*rect, kScale), width);
  } else if (const auto* polygon = std::get_if<Polygon>(&geometry)) {
    StrokeClosed(polygon->points, width);
  } else if (const auto* star = std::get_if<Star>(&geometry)) {
    StrokeClosed(StarOutline(*star), width);
  }
  return Downsample();
}

// Centres the box of visible pixels, not the whole surface with its blank margins. With ink in
// columns 2 to 7 the middle is (2 + 7 + 1) / 2 = 5; for a centre at device x 100 the shift is 95,
// and the ink fills columns 97 to 102, evenly about 100. What falls outside the surface is cut
// off.
void ShapeRasteriser::StampCentred(const SDL_Surface& glyphs, Vec2 centre) {
  int left = glyphs.w, right = -1, top = glyphs.h, bottom = -1;
  for (int y = 0; y < glyphs.h; ++y)
    for (int x = 0; x < glyphs.w; ++x)
      if (AlphaOf(glyphs, x, y) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return;  // only spaces
  // Rows of the surface run top-down like the source's y.
  const float inkX = static_cast<float>(left + right + 1) / 2, inkY = static_cast<float>(top + bottom + 1) / 2;
  const int dx = static_cast<int>(std::lround(centre.x * kScale - inkX));
  const int dy = static_cast<int>(std::lround(centre.y * kScale - inkY));
  painter_->Flush();  // the shapes so far go into the surface before it is written
  // SDL may queue commands too; a clear still waiting would run later and wipe the glyphs.
  SDL_RenderFlush(renderer_);
  auto* pixels = static_cast<Uint8*>(surface_->pixels);
  for (int y = top; y <= bottom; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= surface_->h) continue;
    auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(ty) * surface_->pitch);
    for (int x = left; x <= right; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= surface_->w) continue;
      // The larger alpha wins, so a glyph's transparent pixels never erase what is already there.
      const Uint8 a = std::max(AlphaOf(glyphs, x, y), AlphaOf(*surface_, tx, ty));
      row[tx] = SDL_MapRGBA(surface_->format, 255, 255, 255, a);
    }
  }
}

Coverage ShapeRasteriser::Downsample() {
  painter_->Flush();
  SDL_RenderFlush(renderer_);
  Coverage out(width_, height_);
  // The largest possible sum is 255 for each of the kSupersample squared samples, so full cover
  // gives 1 and half the samples opaque gives 0.5.
  constexpr float kNorm = 1.0f / (255.0f * kSupersample * kSupersample);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      int sum = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx)
          sum += AlphaOf(*surface_, x * kSupersample + sx, y * kSupersample + sy);
      out.at(x, y) = static_cast<float>(sum) * kNorm;
    }
  return out;
}

}  // namespace ideora::art
