// The components on drawn bodies, and touches that belong to the interface.
#include <gmock/gmock.h>

#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

TEST_F(DrawingTest, FreezeWhileDrawingHoldsFinishedBodiesWhileAFingerIsDown) {
  Stroke({{-2, 2}, {-1, 2}});
  manager().freezeWhileDrawing = true;  // off after the set-up; switched on here
  auto* rb = Drawn(0)->GetComponent<Rigidbody2D>();
  Down({2, -2});
  Run(1);
  EXPECT_TRUE(rb->isKinematic());
  const float held = Drawn(0)->transform().position().y;
  Run(10);
  EXPECT_FLOAT_EQ(Drawn(0)->transform().position().y, held);
  Up({2, -2});
  Run(1);
  EXPECT_FALSE(rb->isKinematic());
  // A touch that cannot draw (it begins on a wall) freezes them too.
  Down({-3, 5});
  Run(1);
  EXPECT_TRUE(rb->isKinematic());
  Up({-3, 5});
}

TEST_F(DrawingTest, WithFreezeOffTheBodyKeepsItsOwnState) {
  Stroke({{-2, 2}, {-1, 2}});
  auto* rb = Drawn(0)->GetComponent<Rigidbody2D>();
  Down({2, -2});
  Run(2);
  EXPECT_FALSE(rb->isKinematic());
  Up({2, -2});
}

TEST_F(DrawingTest, ANonPermanentStrokeExpiresAboutItsLifetimeAfterTheLift) {
  Stroke({{-2, 2}, {-1, 2}});
  Run(150);
  EXPECT_NE(Drawn(0), nullptr);  // the set-up makes strokes permanent
  manager().isPermanent = false;  // copied into each DestroyPath when it starts
  Stroke({{1, 2}, {2, 2}});
  ASSERT_NE(Drawn(1), nullptr);
  Run(95);  // 1.9 s after the lift
  EXPECT_NE(Drawn(1), nullptr);
  Run(10);  // past 2 s
  EXPECT_EQ(Drawn(1), nullptr);
  EXPECT_NE(Drawn(0), nullptr);
}

class InterfaceTouch : public DrawingTest {
  std::string ExtraObjects() override {
    return R"(, {"name": "Canvas", "components": [{"type": "Canvas"},
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
       "children": [{"name": "Button", "components": [
         {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 200]},
         {"type": "Image"}, {"type": "Button", "onClick": [{"target": "Counter", "component": "Holder", "method": "Bump"}]}]}]},
      {"name": "Counter", "components": [{"type": "Holder"}]})";
  }
};

TEST_F(InterfaceTouch, ATapOnAButtonPressesItAndDrawsNothing) {
  // The button sits in the middle of the screen: world (0, 0).
  Down({0, 0});
  MoveTo({2, 2});
  Up({2, 2});
  EXPECT_EQ(Object("Counter").GetComponent<Holder>()->value, 0);  // released outside: no click
  Down({0, 0});
  Up({0, 0});
  EXPECT_EQ(Object("Counter").GetComponent<Holder>()->value, 1);
  EXPECT_EQ(DrawingManager::cloneNumber, 0);
  EXPECT_EQ(Drawn(0), nullptr);
  // A touch beside the button still draws.
  Stroke({{0, 3}, {1, 3}});
  EXPECT_EQ(DrawingManager::cloneNumber, 1);
}

}  // namespace
}  // namespace ideora::testing
