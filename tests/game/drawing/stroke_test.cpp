// Strokes: the outline rule, sampling, cut mode, finishing into a body, taps.
#include <gmock/gmock.h>

#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

// The size check comes first because the loop indexes both vectors. Its ASSERT leaves only this
// helper, so the calling test carries on after a mismatch. Tolerance applies to x and y
// separately, not to the distance between the points.
void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected, float tolerance = 1e-6f) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
  }
}

// For n body points the outline holds 2n points: body point i sits at n-1-i on the way back to the
// start and at n+i on the way out again. With two points, {0, 0} gives entries 1 and 2. An inner
// point takes the direction of the segment that leaves it, so the corner {1, 0} of the turn is
// offset sideways to x 0.9 and 1.1.
TEST_F(DrawingTest, OutlineRunsDownOneSideAndBackAlongTheOther) {
  struct Case {
    const char* what;
    float widthStart, widthEnd;
    std::vector<Vec2> body;
    std::vector<Vec2> outline;
  };
  const Case cases[] = {
      {"one segment", 0.2f, 0.2f, {{0, 0}, {1, 0}}, {{1, 0.1f}, {0, 0.1f}, {0, -0.1f}, {1, -0.1f}}},
      // The last point keeps the direction of the last segment.
      {"a right turn", 0.2f, 0.2f, {{0, 0}, {1, 0}, {1, 1}},
       {{0.9f, 1}, {0.9f, 0}, {0, 0.1f}, {0, -0.1f}, {1.1f, 0}, {1.1f, 1}}},
      // Width grows from 0.2 to 0.6: half widths 0.1, 0.2, 0.3.
      {"widening", 0.2f, 0.6f, {{0, 0}, {0, 1}, {0, 2}},
       {{-0.3f, 2}, {-0.2f, 1}, {-0.1f, 0}, {0.1f, 0}, {0.2f, 1}, {0.3f, 2}}},
  };
  // The order of the cases matters: the angle checked after the loop is the one the last case
  // leaves, whose final segment runs from {0, 1} to {0, 2}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager().widthStart = c.widthStart;
    manager().widthEnd = c.widthEnd;
    manager().BuildOutline(c.body, c.body.size());
    ExpectPoints(manager().newVerticies2, c.outline);
  }
  // The angle left behind is the last segment's, in 32-bit float arithmetic.
  EXPECT_EQ(manager().colliderAngle, std::atan2(1.0f - 2.0f, 0.0f - 0.0f) + 1.5707964f);
}

// The first sample comes with the touch itself, and posCount is the index of the newest sample, so
// it stays one below the number of samples.
TEST_F(DrawingTest, ASampleNeedsStrictlyMoreThanTheSampleDistance) {
  Down({0, 0});
  const Vec2 start = manager().newVerticies_.at(0);
  MoveTo(start + Vec2{0.2f, 0});  // exactly 0.2: nothing
  EXPECT_EQ(manager().newVerticies_.size(), 1u);
  EXPECT_EQ(manager().posCount, 0);
  MoveTo(start + Vec2{0.2001f, 0});
  EXPECT_EQ(manager().newVerticies_.size(), 2u);
  EXPECT_EQ(manager().posCount, 1);
  EXPECT_EQ(manager().pathLineRenderer->positionCount(), 2);
  // The finger is now 0.3 from the start but only 0.0999 from the sample at 0.2001, so nothing is
  // added.
  MoveTo(start + Vec2{0.3f, 0});  // measured from the last sample, not the start
  EXPECT_EQ(manager().newVerticies_.size(), 2u);
  // Two samples give two outline points each; the refused moves must not have reached the collider
  // either.
  EXPECT_EQ(manager().pathPolygonCollider->points().size(), 4u);
}

TEST_F(DrawingTest, AFinishedStrokeIsADynamicBodyWithItsMassAndCentre) {
  // Segments of 0.3 and 0.5 weigh their midpoints 2 and 3 (precision 5).
  Stroke({{0, 0}, {0.3f, 0}, {0.8f, 0}});
  GameObject* body = Drawn(0);
  ASSERT_NE(body, nullptr);
  auto* rb = body->GetComponent<Rigidbody2D>();
  // The count is the sum of the segment weights, 2 + 3, and it divides the weighted midpoints:
  // (0.3 + 1.65) / 5 puts the centre at x = 0.39.
  EXPECT_EQ(manager().centerOfMassCount, 5);
  EXPECT_NEAR(manager().centerOfMass.x, (2 * 0.15f + 3 * 0.55f) / 5, 1e-4);
  EXPECT_NEAR(rb->centerOfMass().x, manager().centerOfMass.x, 1e-6);
  EXPECT_FLOAT_EQ(rb->mass(), 0.5f * (1 + 3));  // massScale × (m₀ + n)
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_EQ(body->layer(), engine.project().LayerIndex("Drawing"));
  EXPECT_EQ(body->GetComponent<PolygonCollider2D>()->points().size(), 6u);
  EXPECT_EQ(body->GetComponents<FreezeMoving>().size(), 1u);
  EXPECT_EQ(body->transform().children().size(), 2u);  // the two end markers
  EXPECT_TRUE(pointer().GetComponent<CircleCollider2D>()->isTrigger());
  Run(30);
  EXPECT_LT(body->transform().position().y, -0.5f);  // it falls
}

// With a single segment the weight cancels out, so the centre is its midpoint whatever the
// precision. The mass is 0.5 × (1 + 2) = 1.5.
TEST_F(DrawingTest, TwoPointStrokeHasFourOutlinePointsAndTheSegmentsMidpoint) {
  Stroke({{0, 0}, {0.5f, 0.5f}});
  auto* rb = Drawn(0)->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 0.5f * (1 + 2));
  EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-4);
  EXPECT_NEAR(rb->centerOfMass().y, 0.25f, 1e-4);
  EXPECT_EQ(Drawn(0)->GetComponent<PolygonCollider2D>()->points().size(), 4u);
}

TEST_F(DrawingTest, ATapLeavesADotNamedAfterTheStrokeAndCounts) {
  Down({0, 0});
  MoveTo({0.1f, 0});  // not far enough for a sample
  Up({0.1f, 0});
  GameObject* dot = Drawn(0);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->GetComponent<LineRenderer>(), nullptr);  // the dot, not the stroke
  // The dot uses up number 0, which is why the real stroke that follows has to be looked up as
  // number 1.
  EXPECT_EQ(DrawingManager::cloneNumber, 1);
  Stroke({{0, 2}, {1, 2}});
  EXPECT_NE(Drawn(1)->GetComponent<LineRenderer>(), nullptr);
  EXPECT_EQ(DrawingManager::cloneNumber, 2);
}

TEST_F(DrawingTest, NoStrokeStartsOnWallGroundTargetOrBlockInTheMask) {
  struct Case {
    Vec2 at;
    bool draws;
  };
  const Case cases[] = {{{-3, 5}, false}, {{0, -7}, false}, {{-1, 5}, false}, {{1, 5}, false},
                        {{3, 5}, true},  // tagged Wall, but on a layer outside the mask
                        {{0, 3}, true}};
  int strokes = 0;
  for (const Case& c : cases) {
    // The points lie about 0.58 apart, well past the sample distance, so a stroke can be missing
    // only because its start was refused.
    Stroke({c.at, c.at + Vec2{0.5f, 0.3f}, c.at + Vec2{1.0f, 0.6f}});
    if (c.draws) ++strokes;
    EXPECT_EQ(DrawingManager::cloneNumber, strokes) << c.at.x << "," << c.at.y;
    // Checked after refused starts as well as drawn ones: neither may leave the freeze on.
    EXPECT_FALSE(FreezeMoving::freeze);
  }
}

// The lift takes a last sample, so the stroke ends where the finger lifted,
// not up to a sample spacing short of it; where a move could not sample, the
// lift cannot either.
TEST_F(DrawingTest, TheStrokeEndsWhereTheFingerLifts) {
  struct Case {
    const char* what;
    Vec2 last;  // the last sample a move took
    Vec2 lift;
    Vec2 end;  // the stroke's last line point
  };
  const Case cases[] = {
      {"in the open, under a sample spacing on", {0.5f, 2}, {0.65f, 2}, {0.65f, 2}},
      {"a hair from the last sample", {0.5f, 0.5f}, {0.51f, 0.5f}, {0.5f, 0.5f}},
      {"beyond the pointer's reach: at the pointer", {0.5f, -1}, {0.9f, -1}, {0.5f, -1}},
      {"over a block", {1.0f, 4.4f}, {1.0f, 4.55f}, {1.0f, 4.4f}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Down(c.last - Vec2{0.5f, 0});
    MoveTo(c.last);
    Up(c.lift);
    const GameObject* body = Drawn(n++);
    ASSERT_NE(body, nullptr);
    const LineRenderer* line = body->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Read in the body's space: it has not fallen far in one frame.
    const Vec3 lastLinePoint = line->GetPosition(line->positionCount() - 1);
    EXPECT_NEAR(lastLinePoint.x, c.end.x, 1e-4);
    EXPECT_NEAR(lastLinePoint.y, c.end.y, 1e-4);
  }
}

// The box is one unit wide and has no position of its own; the test below takes its near face to
// be at x = -0.5.
class CutModeObstacle : public DrawingTest {
  std::string ExtraObjects() override {
    return R"(, {"name": "Obstacle", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})";
  }
};

// Two lists grow apart here: newVerticies_ takes the samples along the whole drag, while
// newVerticies holds just the points before the obstacle. The line shown during the drag follows
// the first, and the finished stroke is cut back to the second.
TEST_F(CutModeObstacle, StrokeThroughAnObstacleKeepsOnlyThePartBeforeIt) {
  Down({-2, 0});
  for (float x = -1.7f; x <= 2.0f; x += 0.3f) MoveTo({x, 0});
  // Taken before the lift, so that the finished line can be compared with the body as it stood
  // while drawing.
  const size_t body = manager().newVerticies->size();
  EXPECT_LT(body, manager().newVerticies_.size());
  for (const Vec2& p : *manager().newVerticies) EXPECT_LT(p.x, -0.5f);
  EXPECT_EQ(manager().pathLineRenderer->positionCount(), static_cast<int>(manager().newVerticies_.size()));
  Up({2, 0});
  EXPECT_EQ(Drawn(0)->GetComponent<LineRenderer>()->positionCount(), static_cast<int>(body));
  // The lift has to clear the hit, or it would still be set when the next stroke begins.
  EXPECT_FALSE(manager().mouseHit);
}

TEST_F(CutModeObstacle, ALiftInsideAnObstacleAddsNothingToTheBody) {
  Down({-1.5f, 0});
  MoveTo({-0.6f, 0});  // just short of the obstacle's side at -0.5
  Up({-0.45f, 0});
  const LineRenderer* line = Drawn(0)->GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->GetPosition(1).x, -0.6f, 1e-4);
}

}  // namespace
}  // namespace ideora::testing
