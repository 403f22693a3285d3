#pragma once
// The scene's orthographic camera. Its transform gives the position; the
// screen size comes from the engine (the window, or the headless default).
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace ideora {

class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";

  void Fields(FieldVisitor& v) override;

  // The object tagged "MainCamera", else the first active camera; null if none.
  static Camera* Main(Engine& engine);

  OrthoCamera Ortho() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return Ortho().ScreenToWorldPoint(screen); }
  Vec3 WorldToScreenPoint(Vec3 world) const { return Ortho().WorldToScreenPoint(world); }
  Vec3 ViewportToWorldPoint(Vec3 p) const { return Ortho().ViewportToWorldPoint(p); }
  Vec3 WorldToViewportPoint(Vec3 p) const { return Ortho().WorldToViewportPoint(p); }

  float orthographicSize = 5;  // half the view height, world units
  Color backgroundColor{0.16f, 0.2f, 0.28f, 1};
};

}  // namespace ideora
