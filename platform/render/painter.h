#pragma once
// Draws flat shapes and textures on an SDL renderer, in pixels of the
// renderer's output with the origin at the bottom-left and y up (the camera's
// screen space); the flip to SDL's top-left rows happens here. Shapes are
// triangle meshes sent through SDL_RenderGeometry, drawn with alpha blending
// and no anti-aliasing.
//
// Drawing is held in a list until the frame ends or its pixels are needed,
// so a frame that would put on the screen exactly what is already there is
// never drawn. Textures drawn must live until then.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/letterbox.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_layer.h"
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

  // Draws from now on into `box` of the output (SDL's rows, top-left
  // origin); none for the whole output.
  void SetViewport(std::optional<PixelBox> box);
  // Fills the whole part drawn into, ignoring blending.
  void Clear(Color color);
  // Fills the whole output, whatever part is drawn into.
  void ClearOutput(Color color);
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
  // A mesh built once in its own pixels, turned and moved onto the screen.
  void DrawMesh(const PackedMesh& mesh, Pose2 pose);
  // The triangles of `mesh` whose indices run from `firstIndex` to
  // `endIndex` (a multiple of 3 each); only the vertices they use are placed.
  void DrawMeshPart(const PackedMesh& mesh, Pose2 pose, size_t firstIndex, size_t endIndex);
  // The same triangles drawn now into `texture`, a render target the size of
  // the part drawn into, as they would land there; not held with the frame.
  // Returns the box of their vertices in the texture's pixels.
  FlippedRect DrawMeshPartInto(SDL_Texture* texture, const PackedMesh& mesh, Pose2 pose, size_t firstIndex,
                               size_t endIndex);
  // The `part` (SDL's pixels) of a texture the size of the part drawn into,
  // copied to the same place.
  void DrawTexturePart(SDL_Texture* texture, FlippedRect part);
  // An opaque mesh that grows only at its end, drawn for `owner`: its first
  // `keptIndices` indices stay while `generation` does. The painter keeps a
  // MeshLayer for each such owner while it lives (a few at most; the rest
  // are drawn as DrawMesh draws them).
  void DrawGrowingMesh(const std::weak_ptr<const void>& owner, std::uint64_t generation, const PackedMesh& mesh,
                       size_t keptIndices, Pose2 pose);
  // The renderer's target textures lost their pixels (a device reset): each
  // layer fills again the next time it is drawn.
  void RefillLayers();
  // The whole texture stretched over `dest`, its colours multiplied by `tint`.
  void DrawTexture(SDL_Texture* texture, Rect dest, Color tint);
  // The whole texture mapped onto a quad, for rotated sprites. Corners run
  // counter-clockwise from the texture's bottom-left.
  void DrawTextureQuad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color tint);

  // A place in this frame's drawing: what is drawn after it can be kept
  // with KeepSince, as long as the frame did not start over meanwhile.
  size_t Mark();
  // Moves what was drawn since `mark` into `out`, which this frame then
  // draws by reference, as a later frame drawing `out` again does: the two
  // are then found the same without comparing what `out` holds.
  bool KeepSince(size_t mark, DrawList& out);
  // Draws a list kept earlier, by reference: it costs the same however long
  // the list is, and so does finding it unchanged in the next frame. The
  // list and its textures must live until the frame is shown; refilling it
  // with KeepSince first plays what still refers to it.
  void Draw(const DrawList& list);

  // Puts what has been drawn so far on the renderer (before reading pixels).
  void Flush();
  // Ends the frame: true if it has to be shown, false if the screen already
  // shows exactly this frame and it was dropped undrawn.
  bool FinishFrame();
  // The screen lost what was shown (a window exposed or resized): the next
  // frame is drawn whatever it holds.
  void Invalidate() { shownValid_ = false; }

 private:
  void StartOver();
  void Submit();  // queues mesh_
  void SubmitVertices(SDL_Texture* texture);  // queues sdlVertices_ with sdlIndices_
  // Fills sdlVertices_ and sdlIndices_ with part of a mesh, placed.
  void PlaceMeshPart(const PackedMesh& mesh, Pose2 pose, size_t firstIndex, size_t endIndex);

  SDL_Renderer* renderer_;
  float snapBias_;  // pixels added to vertex positions before SDL sees them
  std::optional<PixelBox> viewport_;
  DrawList pending_;  // this frame so far
  DrawList shown_;    // the frame on the screen, when shownValid_
  size_t played_ = 0;       // commands of pending_ already on the renderer
  bool touched_ = false;    // the renderer was drawn on since the last frame ended
  bool whole_ = true;       // pending_ holds the frame from its start
  bool shownValid_ = false;
  size_t marked_ = 0;
  bool markValid_ = false;
  struct OwnedLayer {
    std::weak_ptr<const void> owner;
    std::unique_ptr<MeshLayer> layer;
  };
  // Each layer holds a texture the size of the frame.
  static constexpr size_t kMaxLayers = 4;
  std::vector<OwnedLayer> layers_;
  // Reused between calls so drawing does not allocate once warmed up.
  Mesh mesh_;
  std::vector<Triangle> triangles_;
  std::vector<SDL_Vertex> sdlVertices_;
  std::vector<int> sdlIndices_;
};

}  // namespace ideora
