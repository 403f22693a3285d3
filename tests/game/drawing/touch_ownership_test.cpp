// A stroke belongs to the finger that began it: other fingers never extend
// or reshape it, a cancelled touch ends it as a lift does, and touches that
// cannot draw leave the last body as it was.
#include <gmock/gmock.h>

#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class TouchOwnershipTest : public DrawingTest {
 protected:
  // What a finished stroke is made of.
  struct Shape {
    int linePoints;
    size_t outlinePoints;
    float mass;
    friend bool operator==(const Shape&, const Shape&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Shape& s) {
      return os << s.linePoints << " line points, " << s.outlinePoints << " outline points, mass " << s.mass;
    }
  };
  Shape ShapeOf(GameObject& stroke) {
    return {stroke.GetComponent<LineRenderer>()->positionCount(),
            stroke.GetComponent<PolygonCollider2D>()->points().size(), stroke.GetComponent<Rigidbody2D>()->mass()};
  }
  // Finger `id` moves to `world` with the pointer placed there; one frame.
  void MoveFinger(int id, Vec2 world) {
    pointer().transform().SetPosition(Vec3(world.x, world.y, -10));
    engine.input().FingerMove(id, Screen(world));
    Run(1);
  }
};

TEST_F(TouchOwnershipTest, ASecondFingerNeverExtendsTheFirstFingersStroke) {
  Down({0, 0});
  MoveTo({1, 0});
  engine.input().FingerDown(1, Screen({0, 3}));  // a second finger lands while the first draws
  MoveTo({2, 0});
  Up({2, 0});
  ASSERT_NE(Drawn(0), nullptr);
  const Shape finished = ShapeOf(*Drawn(0));
  // The second finger is now the only one down, so it is the first in the list.
  for (Vec2 p : {Vec2{1, 3}, Vec2{2, 3}, Vec2{3, 3}}) MoveFinger(1, p);
  engine.input().FingerUp(1, Screen({3, 3}));
  Run(1);
  EXPECT_EQ(ShapeOf(*Drawn(0)), finished);
  EXPECT_EQ(DrawingManager::cloneNumber, 1) << "the second finger started nothing";
  EXPECT_FALSE(FreezeMoving::freeze);
  // The next touch of its own draws as usual.
  Stroke({{0, 2}, {1, 2}});
  EXPECT_EQ(DrawingManager::cloneNumber, 2);
}

TEST_F(TouchOwnershipTest, ACancelledTouchEndsItsStrokeAsALiftDoes) {
  struct Case {
    const char* what;
    Vec2 start;  // on the wall, the touch cannot draw
    int strokes;
  };
  const Case cases[] = {{"drawing", {0, 0}, 1}, {"on a wall", {-3, 5}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(DrawingLevel(), "Level3");
    Run(1);
    Down(c.start);
    MoveTo(c.start + Vec2{0.5f, 0.3f});
    MoveTo(c.start + Vec2{1.0f, 0.6f});
    engine.input().FingerCancel(0);
    Run(1);
    EXPECT_FALSE(FreezeMoving::freeze);
    EXPECT_EQ(DrawingManager::cloneNumber, c.strokes);
    if (c.strokes > 0) {
      ASSERT_NE(Drawn(0), nullptr);
      EXPECT_FALSE(Drawn(0)->GetComponent<Rigidbody2D>()->isKinematic()) << "it became a body";
      EXPECT_EQ(ShapeOf(*Drawn(0)).linePoints, 3);
    }
    // The touch after it is free to draw.
    Stroke({{0, 3}, {0.5f, 3}, {1, 3}});
    EXPECT_EQ(DrawingManager::cloneNumber, c.strokes + 1);
  }
}

TEST_F(TouchOwnershipTest, TouchesThatCannotDrawLeaveTheLastBodyOneFreezeMoving) {
  Stroke({{0, 0}, {0.5f, 0}, {1, 0}});
  for (int i = 0; i < 3; ++i) Stroke({{-3, 5}, {-2.5f, 5}});  // on the wall: no stroke
  ASSERT_NE(Drawn(0), nullptr);
  EXPECT_EQ(Drawn(0)->GetComponents<FreezeMoving>().size(), 1u);
  EXPECT_EQ(DrawingManager::cloneNumber, 1);
}

}  // namespace
}  // namespace ideora::testing
