/*
 * Loads a level with one line-drawing controller and gives tests world-space ways to press, drag
 * and release on it, then to read back the lines it made. SetUp installs the ad network, loads the
 * JSON level and steps the engine. The input helpers turn a world point into a screen position,
 * hand the event to the engine and run one frame, so its effect can be checked when the call
 * returns. Lines finds the drawn objects, and PolyOf and PointsOf read the collider and the
 * renderer from a line's first child, which ties them to the template's layout in the JSON.
 */
#pragma once
// A small line level written in the test: camera, game state, the in-level
// interface with its sounds and unlock button, the line controller with its
// template and fail panel, the protagonist "Mouse" resting on a floor, a
// floating "Cheese", a loose "Gravity" box and a wall. Rewarded videos are
// ready at once.
#include <string>

#include "game/line/draw_line.h"
#include "game/screens/level_ui.h"
#include "game/state/settings.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_renderer.h"
#include "tests/support/ad_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {

// `extraObjects` is pasted straight after the last object of the array, so a non-empty value must
// begin with a comma, as in `, {"name": "Box"}`. An empty one leaves the array closed after the
// wall.
inline std::string LineLevel(const std::string& extraObjects = "") {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 8}]},
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "UnlockButton", "active": false},
    {"name": "UI", "components": [{"type": "UI", "UnLockButton": "UnlockButton", "FailSound": "UI/FailSound",
      "TouchJumpBedSound": "UI/JumpBedSound", "TouchBoxSound": "UI/BoxSound", "TouchWallSound": "UI/WallSound",
      "TouchGroundSound": "UI/GroundSound"}],
     "children": [{"name": "FailSound", "components": [{"type": "AudioSource"}]},
                  {"name": "JumpBedSound", "components": [{"type": "AudioSource"}]},
                  {"name": "BoxSound", "components": [{"type": "AudioSource"}]},
                  {"name": "WallSound", "components": [{"type": "AudioSource"}]},
                  {"name": "GroundSound", "components": [{"type": "AudioSource"}]}]},
    {"name": "DrawLine", "components": [{"type": "DrawLine", "Mouse": "Mouse", "Cheese": "Cheese", "Line": "Line",
      "Msg_Fail": "FailPanel"}]},
    {"name": "FailPanel", "active": false},
    {"name": "Line", "template": true, "components": [
      {"type": "Rigidbody2D", "bodyType": "Static", "gravityScale": 0}],
     "children": [{"name": "Look", "components": [{"type": "LineRenderer"}, {"type": "PolygonCollider2D"}]}]},
    {"name": "Mouse", "tag": "Mouse", "position": [-5, -4.5], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
    {"name": "Floor", "tag": "Ground", "position": [-5, -5.5], "components": [{"type": "BoxCollider2D", "size": [3, 1]}]},
    {"name": "Cheese", "position": [5, 6], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]},
    {"name": "Crate", "tag": "Gravity", "position": [5, -6], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]},
    {"name": "Wall", "tag": "Wall", "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 3]}]})" +
         extraObjects + "]}";
}

class LineLevelTest : public EngineTest {
 protected:
  // Declared before the override because that takes its path. Destruction runs the other way
  // round: the variable is unset first, then the folder is removed.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void SetUp() override {
    // The network goes in before the level loads, so objects that start with the level already
    // find it.
    engine.SetAdNetwork(std::make_unique<LocalAdNetwork>(InstantAds()));
    Load(LineLevel(ExtraObjects()), "Level41");
    Run(3);  // started, and the instant video loaded
  }
  // Called from SetUp rather than a constructor, so a derived fixture's override is the one that
  // runs.
  virtual std::string ExtraObjects() { return ""; }

  // How often the interface's sound `name` ("Fail", "Wall", …) was played.
  int Plays(const std::string& name) { return Object("UI/" + name + "Sound").GetComponent<AudioSource>()->playCount(); }
  DrawLine& controller() { return *Object("DrawLine").GetComponent<DrawLine>(); }
  // `name` must be an object that has a Rigidbody2D: "Mouse", "Cheese" and "Crate" do, while
  // "Floor" and "Wall" carry just a collider.
  Rigidbody2D& Body(const std::string& name) { return *Object(name).GetComponent<Rigidbody2D>(); }
  Vec2 Screen(Vec2 world) { return Camera::Main(engine)->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy(); }

  // Finger and mouse, each one frame per call.
  void FingerDown(Vec2 w) { engine.input().FingerDown(0, Screen(w)); Run(1); }
  void FingerMove(Vec2 w) { engine.input().FingerMove(0, Screen(w)); Run(1); }
  void FingerUp(Vec2 w) { engine.input().FingerUp(0, Screen(w)); Run(1); }
  void MouseDown(Vec2 w) { engine.input().MouseButton(0, true, Screen(w)); Run(1); }
  void MouseMove(Vec2 w) { engine.input().MouseMove(Screen(w)); Run(1); }
  void MouseUp(Vec2 w) { engine.input().MouseButton(0, false, Screen(w)); Run(1); }
  // The position is read again for the release, since the frame run by the press may have moved
  // the body.
  void TapMouse() {
    MouseDown(Body("Mouse").position());
    MouseUp(Body("Mouse").position());
  }
  // Needs at least one point. The last point gets both a move and the release, so three points
  // take four frames: press, two moves, release.
  void MouseLine(const std::vector<Vec2>& points) {
    MouseDown(points.front());
    for (size_t i = 1; i < points.size(); ++i) MouseMove(points[i]);
    MouseUp(points.back());
  }

  // Every line object drawn so far, in drawing order.
  std::vector<GameObject*> Lines() {
    std::vector<GameObject*> out;
    for (const auto& o : engine.scene().objects())
      if (o->name() == "Line" && !o->isTemplate() && !o->destroyPending()) out.push_back(o.get());
    return out;
  }
  static const PolygonCollider2D& PolyOf(GameObject& line) {
    return *line.transform().children().front()->gameObject().GetComponent<PolygonCollider2D>();
  }
  static std::vector<Vec2> PointsOf(GameObject& line) {
    const LineRenderer& r = *line.transform().children().front()->gameObject().GetComponent<LineRenderer>();
    std::vector<Vec2> out;
    for (int i = 0; i < r.positionCount(); ++i) out.push_back(r.GetPosition(i).xy());
    return out;
  }
};

}  // namespace ideora::testing
