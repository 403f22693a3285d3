#pragma once
// Draws the running scene through the main camera: shapes, lines and sprites in
// sorting order (then scene order).
namespace ideora {

class Engine;
class RenderTarget;

class SceneRenderer {
 public:
  explicit SceneRenderer(Engine& engine) : engine_(engine) {}
  void Draw(RenderTarget& target);

 private:
  Engine& engine_;
};

}  // namespace ideora
