/*
 * Picks the scene's main camera and builds a plain OrthoCamera from its transform, its size and
 * the engine's screen size, afresh on each call.
 */
#include "platform/render/camera_component.h"

#include "platform/scene/engine.h"

namespace ideora {

void Camera::Fields(FieldVisitor& v) {
  v.Field("orthographicSize", orthographicSize);
  v.Field("backgroundColor", backgroundColor);
}

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  for (const auto& o : engine.scene().objects()) {
    if (o->isTemplate() || o->destroyPending() || !o->activeInHierarchy()) continue;
    Camera* c = o->GetComponent<Camera>();
    if (!c) continue;
    // A tagged camera ends the search at once; an untagged one is only remembered, since a tagged
    // one may follow.
    if (o->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

OrthoCamera Camera::Ortho() const {
  OrthoCamera cam;
  cam.position = transform().position();
  cam.orthographicSize = orthographicSize;
  cam.pixelWidth = engine().screenWidth();
  cam.pixelHeight = engine().screenHeight();
  return cam;
}

}  // namespace ideora
