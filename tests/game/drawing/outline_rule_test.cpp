// The outline rule kept between calls: whatever the caller does to the body
// points between calls, each outline is bit for bit the one built from
// scratch, and the cross-sections it reports as kept are the last call's.
#include "game/drawing/outline_rule.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/support/convex_pieces_oracle.h"

namespace ideora::testing {
namespace {

struct Call {
  std::vector<Vec2> points;
  std::size_t count;
  float widthStart = 0.2f, widthEnd = 0.2f;
};

struct SequenceCase {
  std::string name;
  std::function<std::vector<Call>()> calls;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

bool SameBits(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)) == 0;
}
bool SameBits(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }

// Calls that grow `body` one point at a time, as a finger draws.
std::vector<Call> Growing(const std::vector<Vec2>& body, float widthStart = 0.2f, float widthEnd = 0.2f) {
  std::vector<Call> calls;
  for (std::size_t n = 2; n <= body.size(); ++n) calls.push_back({{body.begin(), body.begin() + static_cast<std::ptrdiff_t>(n)}, n, widthStart, widthEnd});
  return calls;
}

std::vector<SequenceCase> Sequences() {
  const std::vector<Vec2> scribble = RandomWalk(3, 60, 2.5f);  // crosses itself again and again
  return {
      {"GrowingScribble", [=] { return Growing(scribble); }},
      {"GrowingSpiral", [] { return Growing(Spiral(80, 0.12f)); }},
      // Unequal widths spread every half width over the stroke's length.
      {"GrowingAndWidening", [=] { return Growing(scribble, 0.2f, 0.6f); }},
      {"TipRedrawnEverySample",
       [=] {
         std::vector<Call> calls;
         for (std::size_t n = 3; n <= scribble.size(); ++n) {
           std::vector<Vec2> body(scribble.begin(), scribble.begin() + static_cast<std::ptrdiff_t>(n));
           calls.push_back({body, n});
           body.back() += Vec2{0, 0.05f};
           calls.push_back({body, n});
         }
         return calls;
       }},
      {"AMiddlePointRewritten",
       [=] {
         std::vector<Call> calls = Growing(scribble);
         std::vector<Vec2> body = scribble;
         body[17] += Vec2{0.1f, -0.1f};
         calls.push_back({body, body.size()});
         body[0] += Vec2{-0.1f, 0};
         calls.push_back({body, body.size()});
         return calls;
       }},
      // Equal as floats, yet the angle of (-1, -0) is -π where that of (-1, 0) is π.
      {"AZeroChangesSign",
       [] {
         return std::vector<Call>{{{{0, 0}, {1, 0}, {2, 0.5f}}, 3}, {{{0, -0.0f}, {1, 0}, {2, 0.5f}}, 3}};
       }},
      // Lifting the finger builds from all but the point just added.
      {"ShorterThanTheList",
       [=] {
         std::vector<Call> calls = Growing(scribble);
         calls.push_back({scribble, scribble.size() - 1});
         calls.push_back({scribble, 2});
         return calls;
       }},
      {"WidthsChanged",
       [=] {
         std::vector<Call> calls = Growing({scribble.begin(), scribble.begin() + 20});
         calls.push_back({calls.back().points, 20, 0.4f, 0.4f});
         calls.push_back({calls.back().points, 20, 0.4f, 0.1f});
         calls.push_back({calls.back().points, 20, 0.4f, 0.1f});
         return calls;
       }},
      {"AnotherStroke", [=] {
         std::vector<Call> calls = Growing(scribble);
         for (Call& c : Growing(Circle(30, 1.0f))) calls.push_back(std::move(c));
         return calls;
       }},
  };
}

class OutlineRuleTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(OutlineRuleTest, EachCallGivesTheOutlineBuiltFromScratch) {
  OutlineRule kept;
  std::vector<Vec2> outline, previous;
  int index = 0;
  for (const Call& call : GetParam().calls()) {
    SCOPED_TRACE("call " + std::to_string(index++));
    float angle = 0, freshAngle = 0;
    const std::size_t unchanged = kept.Build(call.points, call.count, call.widthStart, call.widthEnd, outline, angle);
    std::vector<Vec2> fresh;
    OutlineRule().Build(call.points, call.count, call.widthStart, call.widthEnd, fresh, freshAngle);
    ASSERT_TRUE(SameBits(outline, fresh));
    EXPECT_EQ(std::memcmp(&angle, &freshAngle, sizeof angle), 0);
    if (call.widthStart == call.widthEnd) {
      // The rule as written: each cross-section appended at the back, its other end pushed at the front.
      ASSERT_TRUE(SameBits(outline, StrokeOutline({call.points.begin(), call.points.begin() + static_cast<std::ptrdiff_t>(call.count)}, call.widthStart)));
    }
    // Cross-section j is point m - 1 - j with point m + j, in either outline.
    const std::size_t m = outline.size() / 2, before = previous.size() / 2;
    ASSERT_LE(unchanged, std::min(m, before));
    for (std::size_t j = 0; j < unchanged; ++j) {
      ASSERT_TRUE(SameBits(outline[m - 1 - j], previous[before - 1 - j])) << "cross-section " << j;
      ASSERT_TRUE(SameBits(outline[m + j], previous[before + j])) << "cross-section " << j;
    }
    previous = outline;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, OutlineRuleTest, ::testing::ValuesIn(Sequences()),
                         [](const auto& info) { return info.param.name; });

TEST(OutlineRuleMemoryTest, AGrowingStrokeRecomputesOnlyItsTip) {
  const std::vector<Vec2> body = RandomWalk(5, 200, 0.4f);
  OutlineRule outline;
  std::vector<Vec2> out;
  float angle = 0;
  outline.Build(body, body.size() - 1, 0.2f, 0.2f, out, angle);
  // The last point had the last segment's turn; with a point after it, it has its own.
  EXPECT_EQ(outline.Build(body, body.size(), 0.2f, 0.2f, out, angle), body.size() - 2);
}

}  // namespace
}  // namespace ideora::testing
