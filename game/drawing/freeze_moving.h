#pragma once
// Holds a finished stroke body still (kinematic) while a new stroke is being
// drawn, when the drawing controller's `freezeWhileDrawing` is on.
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ideora {

class Rigidbody2D;

class FreezeMoving final : public ComponentOf<FreezeMoving> {
 public:
  static constexpr const char* kTypeName = "FreezeMoving";
  // A stroke is being drawn: a touch is down. One per process, never reset by a scene load.
  static bool freeze;

  void Start() override;
  void Update() override;

  Ref<Rigidbody2D> rigiThis;
  Ref<GameObject> drawingManager;
};

// Gives a drawn body a lifetime once armed, unless the controller's
// `isPermanent` is on.
class DrawingManager;

class DestroyPath final : public ComponentOf<DestroyPath> {
 public:
  static constexpr const char* kTypeName = "DestroyPath";

  DestroyPath();
  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  bool isPermanent = false;
  std::shared_ptr<std::vector<Vec2>> newVerticies;  // the controller's own list, shared
  float destroyCounter = 0;                         // seconds left
  bool canDestroy = false;
  Vec2 centerOfMass{};
  Ref<DrawingManager> managerScript;
  bool dynamicMass = false;
  float massScale = 0;
};

}  // namespace ideora
