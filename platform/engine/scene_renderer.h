#pragma once
// Draws the running scene through the main camera: shapes, lines and sprites in
// sorting order (then scene order).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ideora {

class Engine;
class LineRenderer;
class RenderTarget;
class ShapeRenderer;
class SpriteRenderer;

class SceneRenderer {
 public:
  explicit SceneRenderer(Engine& engine) : engine_(engine) {}
  void Draw(RenderTarget& target);

  struct Item {
    std::int32_t order;
    size_t sequence;
    const ShapeRenderer* shape;
    const LineRenderer* line;
    const SpriteRenderer* sprite;
  };

 private:
  // Finds what there is to draw, again only when the scene's objects changed.
  void FindItems();

  Engine& engine_;
  std::vector<Item> items_;
  std::uint64_t itemsRevision_ = ~std::uint64_t{0};
};

}  // namespace ideora
