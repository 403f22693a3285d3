#pragma once
// A small drawing level written in the test: camera, game state, the drawing
// controller with its templates, a kinematic pointer the test places by hand
// (so samples land exactly where the test says), and a few tagged bodies.
#include <string>

#include "game/drawing/drawing_manager.h"
#include "game/drawing/freeze_moving.h"
#include "game/state/settings.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {

// `controllerExtras`: more components for the controller's object, each
// after a comma.
inline std::string DrawingLevel(const std::string& extraObjects = "", const std::string& controllerExtras = "") {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 8}]},
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "DrawingManager", "components": [{"type": "DrawingManager", "path": "Path", "dot": "Dot", "dot2": "Dot2",
      "Stars": "Stars", "Msg_LevelCompleted": "Completed", "layerMask": ["Default", "Drawing"], "material": "Stroke"})" +
         controllerExtras + R"(]},
    {"name": "Stars"},
    {"name": "Completed", "active": false, "components": [{"type": "SettingsPopup"}]},
    {"name": "MousePointer", "layer": "OnDraw", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "TargetJoint2D"}]},
    {"name": "Path", "template": true, "layer": "OnDraw", "components": [
      {"type": "LineRenderer"}, {"type": "Rigidbody2D"}, {"type": "PolygonCollider2D"}, {"type": "DestroyPath"}]},
    {"name": "Dot", "template": true, "components": [{"type": "CircleCollider2D", "radius": 0.1}]},
    {"name": "Dot2", "template": true},
    {"name": "Wall", "tag": "Wall", "position": [-3, 5], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Ground", "tag": "Ground", "position": [0, -7], "components": [{"type": "BoxCollider2D", "size": [9, 1]}]},
    {"name": "Target", "tag": "Target", "position": [-1, 5], "components": [{"type": "BoxCollider2D"}]},
    {"name": "Block", "tag": "Block", "position": [1, 5], "components": [{"type": "BoxCollider2D"}]},
    {"name": "FarWall", "tag": "Wall", "layer": "Level", "position": [3, 5], "components": [{"type": "BoxCollider2D"}]})" +
         extraObjects + "]}";
}

class DrawingTest : public EngineTest {
 protected:
  using EngineTest::EngineTest;
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void SetUp() override {
    FreezeMoving::freeze = false;
    Load(DrawingLevel(ExtraObjects(), ControllerExtras()), "Level3");
    Run(1);
  }
  virtual std::string ExtraObjects() { return ""; }
  virtual std::string ControllerExtras() { return ""; }

  DrawingManager& manager() { return *Object("DrawingManager").GetComponent<DrawingManager>(); }
  GameObject& pointer() { return Object("MousePointer"); }
  Vec2 Screen(Vec2 world) {
    return Camera::Main(engine)->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy();
  }
  // The finger goes down at `world`; one frame.
  void Down(Vec2 world) {
    engine.input().FingerDown(0, Screen(world));
    engine.input().MouseButton(0, true, Screen(world));
    Run(1);
  }
  // The pointer is placed at `world` and the finger moves there; one frame.
  void MoveTo(Vec2 world) {
    pointer().transform().SetPosition(Vec3(world.x, world.y, -10));
    engine.input().FingerMove(0, Screen(world));
    Run(1);
  }
  void Up(Vec2 world) {
    engine.input().FingerUp(0, Screen(world));
    engine.input().MouseButton(0, false, Screen(world));
    Run(1);
  }
  // A whole stroke through `points`, the pointer placed on each.
  void Stroke(const std::vector<Vec2>& points) {
    Down(points.front());
    for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Up(points.back());
  }
  GameObject* Drawn(int n) { return engine.scene().Find("Drawing" + std::to_string(n)); }
};

}  // namespace ideora::testing
