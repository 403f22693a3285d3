/*
 * Two components that take their orders from the drawing controller, looked up by object name in
 * Start. One copies the shared freeze flag onto its body's kinematic state each frame while the
 * controller asks for it; the other waits for a mouse release, then counts its object's lifetime
 * down and destroys it.
 */
#include "game/drawing/freeze_moving.h"

#include "game/drawing/drawing_manager.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/scene/engine.h"

namespace ideora {

bool FreezeMoving::freeze = false;

void FreezeMoving::Start() {
  rigiThis = gameObject().GetComponent<Rigidbody2D>();
  drawingManager = engine().scene().Find("DrawingManager");
}

void FreezeMoving::Update() {
  if (!drawingManager || !rigiThis) return;
  const auto* manager = drawingManager->GetComponent<DrawingManager>();
  if (manager && manager->freezeWhileDrawing) rigiThis->SetKinematic(freeze);
}

DestroyPath::DestroyPath() : newVerticies(std::make_shared<std::vector<Vec2>>()) {}

void DestroyPath::Fields(FieldVisitor& v) {
  v.Field("isPermanent", isPermanent);
  v.Field("destroyCounter", destroyCounter);
}

void DestroyPath::Start() {
  GameObject* managerObject = engine().scene().Find("DrawingManager");
  managerScript = managerObject ? managerObject->GetComponent<DrawingManager>() : nullptr;
  if (!managerScript) return;
  newVerticies = managerScript->newVerticies;
  destroyCounter = managerScript->lifeTime;
  isPermanent = managerScript->isPermanent;
}

void DestroyPath::Update() {
  // With cloneNumber at 3, only "Drawing2" is armed by this release; once armed it stays so.
  if (engine().input().GetMouseButtonUp(0) &&
      gameObject().name() == "Drawing" + std::to_string(DrawingManager::cloneNumber - 1))
    canDestroy = true;
  // A lifetime that starts at zero or below never counts down, so that body stays.
  if (destroyCounter > 0 && !isPermanent && canDestroy) {
    destroyCounter -= engine().time().deltaTime;
    if (destroyCounter <= 0) engine().scene().Destroy(gameObject());
  }
}

}  // namespace ideora
