#pragma once
// Draws flat shapes and textures on an SDL renderer, in pixels of the
// renderer's output with the origin at the bottom-left and y up (the camera's
// screen space); the flip to SDL's top-left rows happens here. Shapes are
// triangle meshes sent through SDL_RenderGeometry, drawn with alpha blending
// and no anti-aliasing.
#include <array>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "platform/render/rect.h"
#include "platform/render/triangulate.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ideora {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The size in pixels of the part drawn into (the renderer's viewport), as
  // the drawing calls see it.
  int width() const;
  int height() const;

  // Fills the whole part drawn into, ignoring blending.
  void Clear(Color color);
  void FillRect(Rect rect, Color color);
  // Points in order around the edge, either winding.
  void FillConvexPolygon(std::span<const Vec2> points, Color color);
  // A simple polygon that may be concave.
  void FillPolygon(std::span<const Vec2> points, Color color);
  void FillCircle(Vec2 centre, float radius, Color color);
  // A ring `width` pixels across, centred on the circle of `radius`.
  void StrokeCircle(Vec2 centre, float radius, float width, Color color);
  // A thick line; width (pixels) and colour blend from start to end by
  // length along it. Round joins and caps; one point draws a dot.
  void StrokePolyline(std::span<const Vec2> points, float widthStart, float widthEnd,
                      Color start, Color end);
  // The whole texture stretched over `dest`, its colours multiplied by `tint`.
  void DrawTexture(SDL_Texture* texture, Rect dest, Color tint);
  // The whole texture mapped onto a quad, for rotated sprites. Corners run
  // counter-clockwise from the texture's bottom-left.
  void DrawTextureQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color tint);

 private:
  void Submit();  // draws mesh_

  SDL_Renderer* renderer_;
  float snapBias_;  // pixels added to vertex positions before SDL sees them
  // Reused between calls so drawing does not allocate once warmed up.
  Mesh mesh_;
  std::vector<Triangle> triangles_;
  std::vector<SDL_Vertex> sdlVertices_;
};

}  // namespace ideora
