// Arrow and ring polylines: shafts end where asked, heads point the way the
// path goes, arcs keep their radius and sense.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/render/line_shapes.h"

namespace ideora::testing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Both barbs lie `head` behind the tip, at 30 degrees either side of `along`.
void ExpectHead(const Polyline& barbs, Vec2 tip, Vec2 along, float head) {
  // A failed ASSERT leaves only this helper, so the indexing below is protected but the calling
  // test carries on.
  ASSERT_EQ(barbs.size(), 3u);
  EXPECT_NEAR(barbs[1].x, tip.x, 1e-5f);
  EXPECT_NEAR(barbs[1].y, tip.y, 1e-5f);
  for (Vec2 barb : {barbs[0], barbs[2]}) {
    EXPECT_NEAR(Distance(barb, tip), head, 1e-5f);
    // Dividing by `head` makes the barb's offset unit length, so with a unit `along` the dot
    // product is the cosine of the angle between them.
    EXPECT_NEAR(Dot((tip - barb) / head, along), std::cos(kPi / 6), 1e-4f) << "behind the tip, 30 degrees off";
  }
  // The cosine is the same on either side of `along`; only opposite signs of the cross products
  // show that the barbs straddle it.
  EXPECT_LT(Cross(along, barbs[0] - tip) * Cross(along, barbs[2] - tip), 0) << "one barb each side";
}

TEST(LineShapesTest, StraightArrowsRunFromStartToTipWithHeadsWhereAsked) {
  const struct {
    Vec2 from, to;
    bool bothEnds;
    std::size_t lines;
  } cases[] = {{{0, 0}, {2, 0}, false, 2}, {{1, 1}, {1, -3}, true, 3}, {{0.5f, 0.5f}, {0.5f, 0.5f}, true, 0}};
  for (const auto& c : cases) {
    const std::vector<Polyline> arrow = StraightArrow(c.from, c.to, 0.2f, c.bothEnds);
    ASSERT_EQ(arrow.size(), c.lines);
    // The case whose start equals its tip yields no lines, and going on would divide by a zero
    // distance.
    if (arrow.empty()) continue;
    const Vec2 along = (c.to - c.from) / Distance(c.from, c.to);
    EXPECT_EQ(arrow[0], (Polyline{c.from, c.to}));
    ExpectHead(arrow[1], c.to, along, 0.2f);
    if (c.bothEnds) ExpectHead(arrow[2], c.from, along * -1.0f, 0.2f);
  }
}

TEST(LineShapesTest, ArcArrowsKeepTheirRadiusAndPointTheWayTheyTurn) {
  const struct {
    // A quarter turn counter-clockwise, 120 degrees clockwise, and a sweep shorter than one 10
    // degree step.
    float start, sweep;
  } cases[] = {{0, kPi / 2}, {kPi / 2, -2 * kPi / 3}, {-kPi / 4, 0.05f}};
  const Vec2 centre{1, -2};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sweep);
    const std::vector<Polyline> arrow = ArcArrow(centre, 1.5f, c.start, c.sweep, 0.2f);
    ASSERT_EQ(arrow.size(), 2u);
    const Polyline& arc = arrow[0];
    for (Vec2 p : arc) EXPECT_NEAR(Distance(p, centre), 1.5f, 1e-4f);
    EXPECT_NEAR(arc.front().x, centre.x + 1.5f * std::cos(c.start), 1e-4f);
    const float end = c.start + c.sweep;
    EXPECT_NEAR(arc.back().y, centre.y + 1.5f * std::sin(end), 1e-4f);
    // A chord is never longer than its arc, so radius times pi / 18, about 0.26 here, bounds each
    // step.
    for (std::size_t i = 0; i + 1 < arc.size(); ++i)
      EXPECT_LE(Distance(arc[i], arc[i + 1]), 1.5f * kPi / 18 + 1e-4f) << "steps of at most 10 degrees";
    const float sense = c.sweep > 0 ? 1.0f : -1.0f;
    // The tangent at the arc's end, reversed for clockwise sweeps: 0 to pi / 2 ends heading along
    // (-1, 0).
    ExpectHead(arrow[1], arc.back(), Vec2{-std::sin(end), std::cos(end)} * sense, 0.2f);
  }
  EXPECT_TRUE(ArcArrow(centre, 1, 0, 0, 0.2f).empty());
  EXPECT_TRUE(ArcArrow(centre, 0, 0, 1, 0.2f).empty());
}

TEST(LineShapesTest, ARingClosesOnItself) {
  const Polyline ring = Ring({2, 3}, 0.5f, 12);
  // Twelve segments take thirteen points, since the first is repeated to close the ring.
  ASSERT_EQ(ring.size(), 13u);
  EXPECT_EQ(ring.front(), ring.back());
  for (Vec2 p : ring) EXPECT_NEAR(Distance(p, {2, 3}), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ideora::testing
