// Polygon colliders as Box2D sees them: where the pieces sit, and that they
// stay what the paths say while the paths change.
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/convex_pieces_oracle.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

class PolygonColliderTest : public EngineTest {
 protected:
  // The world-space bounds of every piece together.
  static std::pair<Vec2, Vec2> Bounds(const std::vector<std::vector<Vec2>>& pieces) {
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const auto& piece : pieces)
      for (Vec2 p : piece) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
      }
    return {low, high};
  }
};

TEST_F(PolygonColliderTest, PathsSetRightAfterTheBodyWasMovedFromCodeLandWhereTheObjectIs) {
  // As a stroke starts: made at the finger, moved to the origin, shaped in
  // the same frame, before the physics has seen the move.
  for (const char* bodyType : {"Kinematic", "Dynamic"}) {
    SCOPED_TRACE(bodyType);
    Load(std::string(R"({"objects": [{"name": "Stroke", "position": [5, 3], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "bodyType": ")") + bodyType + R"("}, {"type": "PolygonCollider2D"}]}]})");
    Run(1);
    GameObject& stroke = Object("Stroke");
    stroke.transform().SetPosition({0, 0, 0});
    auto* collider = stroke.GetComponent<PolygonCollider2D>();
    collider->SetPoints({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    // Box2D sees the move at the next step; from then on the pieces must be
    // where the path is.
    for (int step = 1; step <= 2; ++step) {
      Run(1);
      const auto [low, high] = Bounds(collider->WorldPieces());
      EXPECT_NEAR(low.x, 1, 1e-4f) << "after " << step << " steps";
      EXPECT_NEAR(low.y, 1, 1e-4f) << "after " << step << " steps";
      EXPECT_NEAR(high.x, 2, 1e-4f);
      EXPECT_NEAR(high.y, 2, 1e-4f);
      EXPECT_TRUE(collider->ContainsPoint({1.5f, 1.5f}));
    }
  }
}

}  // namespace
}  // namespace ideora::testing

namespace ideora::testing {
namespace {

TEST_F(PolygonColliderTest, AnOutlineGrownSampleBySampleEndsWithTheFixturesItWouldHaveAtOnce) {
  Load(R"({"objects": [
    {"name": "Growing", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "PolygonCollider2D"}]},
    {"name": "AtOnce", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "PolygonCollider2D"}]}]})");
  auto* growing = Object("Growing").GetComponent<PolygonCollider2D>();
  auto* atOnce = Object("AtOnce").GetComponent<PolygonCollider2D>();
  const std::vector<Vec2> body = RandomWalk(3, 60, 1.2f);
  for (std::size_t n = 2; n <= body.size(); ++n) {
    growing->SetPoints(StrokeOutline({body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n)}));
    if (n % 7 == 0) Run(1);  // the game steps between some samples
  }
  atOnce->SetPoints(StrokeOutline(body));
  Run(1);
  EXPECT_EQ(growing->WorldPieces(), atOnce->WorldPieces());
  // Box2D holds exactly those fixtures, none left over from earlier samples.
  int onBody = 0;
  for (b2Fixture* f = growing->body()->GetFixtureList(); f; f = f->GetNext()) ++onBody;
  EXPECT_EQ(onBody, static_cast<int>(growing->fixtures().size()));
}

TEST_F(PolygonColliderTest, ABodyWithATinyPieceFarFromItsOriginIsTakenDownSafely) {
  // A finished stroke keeps its origin where it was drawn, at the world's
  // origin. Taking its pieces off one by one left Box2D, with only a tiny
  // piece far away still on, a rotational inertia that rounding made
  // negative, and Box2D aborts on that.
  for (float far : {6.0f, 12.0f, 40.0f}) {
    SCOPED_TRACE(far);
    Load(R"({"objects": [{"name": "Stroke", "components": [{"type": "Rigidbody2D", "mass": 3, "gravityScale": 0},
                                                           {"type": "PolygonCollider2D"}]}]})");
    auto* collider = Object("Stroke").GetComponent<PolygonCollider2D>();
    const Vec2 at{far, far / 2};
    collider->SetPath(0, {at + Vec2{-1, -0.1f}, at + Vec2{-0.2f, -0.1f}, at + Vec2{-0.2f, 0.1f}, at + Vec2{-1, 0.1f}});
    collider->SetPath(1, {at, at + Vec2{0.006f, 0}, at + Vec2{0.006f, 0.006f}, at + Vec2{0, 0.006f}});
    ASSERT_EQ(collider->fixtures().size(), 2u);
    Run(2);
    engine.scene().Destroy(Object("Stroke"));
    engine.scene().FlushDestroys();
    EXPECT_EQ(engine.scene().Find("Stroke"), nullptr);
  }
}

}  // namespace
}  // namespace ideora::testing
