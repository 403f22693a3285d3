// The level's moving parts show which way they go until the first touch:
// one ghost per moving part, none for the still ones, nothing that collides
// or counts, and all gone once a touch begins (a refused one too).
#include <gmock/gmock.h>

#include <cmath>

#include "game/drawing/motion_ghosts.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class MotionGhostsTest : public DrawingTest {
 protected:
  // A piston a quarter into its sweep of 2 units to the right, a blade
  // turning clockwise, a flap whose motor lifts it over its swing of 90
  // degrees, a hinge without a motor and a still body.
  std::string ExtraObjects() override {
    return R"(,
    {"name": "Piston", "position": [-4, -2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "KinematicMotion2D", "travel": [2, 0], "period": 3, "phase": 0.25},
      {"type": "BoxCollider2D", "size": [0.3, 0.8]}]},
    {"name": "Blade", "position": [3, -2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1.6, 0.2]},
      {"type": "KinematicMotion2D", "angularSpeed": -30}]},
    {"name": "Flap", "position": [0, -4], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1.4, 0.1]},
      {"type": "HingeJoint2D", "anchor": [-0.7, 0], "useLimits": true, "lowerAngle": -90, "upperAngle": 0,
       "useMotor": true, "motorSpeed": 60, "maxMotorTorque": 1}]},
    {"name": "Swing", "position": [0, 2], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [1, 0.1]},
      {"type": "HingeJoint2D", "anchor": [-0.5, 0]}]},
    {"name": "Still", "position": [-2, -4], "components": [{"type": "BoxCollider2D"}]})";
  }
  std::string ControllerExtras() override { return R"(, {"type": "MotionGhosts"})"; }

  std::vector<GameObject*> Ghosts() {
    std::vector<GameObject*> ghosts;
    for (const auto& o : engine.scene().objects())
      if (o->name() == MotionGhosts::kGhostName && !o->destroyPending()) ghosts.push_back(o.get());
    return ghosts;
  }
  // The ghost whose lines pass nearest `near`.
  GameObject* GhostNear(Vec2 near) {
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (GameObject* g : Ghosts())
      for (const LineRenderer* line : g->GetComponents<LineRenderer>())
        for (int i = 0; i < line->positionCount(); ++i)
          if (const float d = Distance(line->GetPosition(i).xy(), near); d < bestDistance) {
            bestDistance = d;
            best = g;
          }
    return best;
  }
  static std::vector<Vec2> Points(const LineRenderer& line) {
    std::vector<Vec2> points;
    for (int i = 0; i < line.positionCount(); ++i) points.push_back(line.GetPosition(i).xy());
    return points;
  }
  // Positive when the polyline turns anticlockwise about `centre`.
  static float Turning(const std::vector<Vec2>& arc, Vec2 centre) {
    float sum = 0;
    for (std::size_t i = 0; i + 1 < arc.size(); ++i) sum += Cross(arc[i] - centre, arc[i + 1] - centre);
    return sum;
  }
};

TEST_F(MotionGhostsTest, EachMovingPartShowsItsWayAndNothingElseDoes) {
  ASSERT_EQ(Ghosts().size(), 3u) << "piston, blade and motor-driven flap";
  for (GameObject* g : Ghosts()) {
    EXPECT_TRUE(g->GetComponents<Collider2D>().empty());
    EXPECT_EQ(g->GetComponent<Rigidbody2D>(), nullptr);
  }

  // The piston's path runs from its near end (a quarter in: half the travel
  // back) to its far end, with its outline at both.
  GameObject* piston = GhostNear({-5, -2});
  ASSERT_NE(piston, nullptr);
  const std::vector<Vec2> shaft = Points(*piston->GetComponents<LineRenderer>().front());
  ASSERT_EQ(shaft.size(), 2u);
  EXPECT_NEAR(shaft[0].x, -5, 1e-4f);
  EXPECT_NEAR(shaft[1].x, -3, 1e-4f);
  EXPECT_NEAR(shaft[0].y, -2, 1e-4f);
  EXPECT_EQ(piston->GetComponents<LineRenderer>().size(), 5u) << "shaft, two heads, two outlines";

  // The blade's arrow turns the way it does: clockwise, beyond its ends.
  GameObject* blade = GhostNear({3, -1});
  ASSERT_NE(blade, nullptr);
  const std::vector<Vec2> arc = Points(*blade->GetComponents<LineRenderer>().front());
  EXPECT_LT(Turning(arc, {3, -2}), 0);
  for (Vec2 p : arc) EXPECT_GT(Distance(p, {3, -2}), 0.8f);
  // On the side that faces the middle of the view (the camera at the origin), not off by the edge.
  EXPECT_GT(Dot(arc[arc.size() / 2] - Vec2{3, -2}, Vec2{-3, 2}), 0);

  // The flap's arrow spans its swing about the pivot, up towards where the motor drives it.
  GameObject* flap = GhostNear({-0.7f, -5.3f});
  ASSERT_NE(flap, nullptr);
  const std::vector<Vec2> swing = Points(*flap->GetComponents<LineRenderer>().front());
  EXPECT_GT(Turning(swing, {-0.7f, -4}), 0);
  EXPECT_NEAR(std::atan2(swing.front().y + 4, swing.front().x + 0.7f), -3.14159f / 2, 1e-3f);
  EXPECT_NEAR(std::atan2(swing.back().y + 4, swing.back().x + 0.7f), 0, 1e-3f);
}

TEST_F(MotionGhostsTest, TheGhostsStayUntilTheFirstTouchAndNeverComeBack) {
  struct Case {
    const char* what;
    Vec2 at;
  };
  for (const Case& c : {Case{"a stroke in the open", {-1, 0}}, Case{"a start refused on a wall", {-3, 5}}}) {
    SCOPED_TRACE(c.what);
    Load(DrawingLevel(ExtraObjects(), ControllerExtras()), "Level3");
    Run(60);
    EXPECT_EQ(Ghosts().size(), 3u) << "untouched, they stay";
    Down(c.at);
    EXPECT_TRUE(Ghosts().empty());
    Up(c.at);
    Stroke({{0, 0}, {0.4f, 0}, {0.8f, 0}});
    Run(30);
    EXPECT_TRUE(Ghosts().empty());
    // Only the player's strokes count.
    EXPECT_EQ(DrawingManager::cloneNumber, c.at.x == -3 ? 1 : 2);
  }
}

}  // namespace
}  // namespace ideora::testing
