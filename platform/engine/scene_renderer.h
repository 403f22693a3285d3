#pragma once
// Draws the running scene through the main camera: shapes, lines, sprites and particles in
// sorting order (then scene order).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ideora {

class Engine;
class LineRenderer;
class ParticleEmitter;
class RenderTarget;
class ShapeRenderer;
class SpriteRenderer;

class SceneRenderer {
 public:
  explicit SceneRenderer(Engine& engine) : engine_(engine) {}
  void Draw(RenderTarget& target);
  // What stands in front of the interface: particles that must not hide
  // behind a panel opened in the moment they are thrown.
  void DrawOverInterface(RenderTarget& target);

  struct Item {
    std::int32_t order;
    size_t sequence;
    const ShapeRenderer* shape;
    const LineRenderer* line;
    const SpriteRenderer* sprite;
    const ParticleEmitter* particles;
  };

 private:
  // Finds what there is to draw, again only when the scene's objects changed.
  void FindItems();

  Engine& engine_;
  std::vector<Item> items_;
  std::uint64_t itemsRevision_ = ~std::uint64_t{0};
};

}  // namespace ideora
