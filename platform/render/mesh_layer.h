#pragma once
// A big opaque mesh that grows only at its end, drawn through a texture of
// the frame's size: the part that stays is drawn into the texture once, in
// batches, and a frame copies the box of the texture drawn on and draws the
// few triangles after it. So a frame costs the same however big the mesh
// has grown. Opaque only: a
// translucent triangle drawn into a clear texture and then onto the frame
// would blend twice.
//
// The texture holds the mesh at one pose. While the pose changes from frame
// to frame the mesh is drawn directly, as it would be without a layer; once
// it holds still for a frame the layer is filled again.
#include <cstddef>
#include <cstdint>

#include "platform/render/draw_list.h"
#include "platform/render/mesh.h"

struct SDL_Texture;

namespace ideora {

class Painter;

class MeshLayer {
 public:
  MeshLayer() = default;
  ~MeshLayer();
  MeshLayer(const MeshLayer&) = delete;
  MeshLayer& operator=(const MeshLayer&) = delete;

  // Draws `mesh` at `pose`. Its first `keptIndices` indices stay as they
  // are while `generation` does; a new generation is a new mesh.
  void Draw(Painter& painter, std::uint64_t generation, const PackedMesh& mesh, size_t keptIndices, Pose2 pose);
  // The texture lost its pixels: the next draw fills it again.
  void Refill() { generation_ = ~std::uint64_t{0}; }

  // Below this many kept indices (a line of some 300 points) a mesh is
  // cheaper to draw directly than a frame-sized texture is to copy, in the
  // software renderer at 720x1280.
  static constexpr size_t kMinIndices = 3 * 1500;
  // Kept triangles go into the texture this many indices at a time, so a
  // frame draws at most this many directly besides the open end.
  static constexpr size_t kBatchIndices = 3 * 1000;

 private:
  // Makes the texture the painter's size and empty; false when the renderer
  // cannot draw into textures.
  bool Empty(Painter& painter);

  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool unsupported_ = false;
  std::uint64_t generation_ = ~std::uint64_t{0};
  Pose2 pose_{};      // the pose the texture holds
  Pose2 lastPose_{};  // the pose of the last draw
  size_t baked_ = 0;  // indices in the texture
  FlippedRect box_;   // whole pixels of the texture that may be drawn on
};

}  // namespace ideora
