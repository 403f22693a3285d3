// What a line level tells the player while drawing: the goal until a line
// stands, then the cue to tap the protagonist (text and a pulsing ring around
// it), hidden while a line is being drawn and gone once the run starts or the
// level is over.
#include <gmock/gmock.h>

#include "game/line/line_prompts.h"
#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

class LinePromptsTest : public LineLevelTest {
 protected:
  std::string ExtraObjects() override {
    return R"(,
      {"name": "Goal"},
      {"name": "Cue", "active": false},
      {"name": "Ring", "active": false},
      {"name": "Prompts", "components": [{"type": "LinePrompts", "Controller": "DrawLine", "Goal": "Goal",
        "Cue": "Cue", "Ring": "Ring", "Mouse": "Mouse"}]})";
  }
  struct Seen {
    bool goal, cue, ring;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Seen& s) {
      return o << "{goal " << s.goal << ", cue " << s.cue << ", ring " << s.ring << "}";
    }
  };
  Seen Now() { return {Object("Goal").activeSelf(), Object("Cue").activeSelf(), Object("Ring").activeSelf()}; }
  static constexpr Seen kGoal{true, false, false}, kCue{false, true, true}, kNothing{false, false, false};
};

TEST_F(LinePromptsTest, TheGoalGivesWayToTheCueOnceALineStandsAndTheTapEndsBoth) {
  EXPECT_EQ(Now(), kGoal) << "as the level opens";
  MouseDown({-3, 3});
  MouseUp({-3, 3});
  EXPECT_EQ(Now(), kGoal) << "a tap on empty space draws no line";
  MouseDown({-3, 3});
  MouseMove({-2, 3});
  EXPECT_EQ(Now(), kGoal) << "while the first line is drawn";
  MouseUp({-2, 3});
  EXPECT_EQ(Now(), kCue) << "in the frame the line is lifted";
  EXPECT_EQ(Object("Ring").transform().position().xy(), Body("Mouse").position()) << "the ring is on the protagonist";
  MouseDown({3, 3});
  MouseMove({4, 3});
  EXPECT_EQ(Now(), kNothing) << "no cue while another line is drawn";
  MouseUp({4, 3});
  EXPECT_EQ(Now(), kCue);
  TapMouse();
  EXPECT_EQ(Now(), kNothing) << "the run has started";
  Run(30);
  EXPECT_EQ(Now(), kNothing);
}

TEST_F(LinePromptsTest, AFingerStoppedByAWallLeavesALineAndTheCueAppears) {
  FingerDown({-3, 0});
  FingerMove({-2, 0});
  EXPECT_EQ(Now(), kGoal);
  FingerMove({0, 0});  // into the wall: the line is finished there
  EXPECT_EQ(Now(), kCue) << "the finger is still down, but no line is being drawn";
}

TEST_F(LinePromptsTest, ALevelOverShowsNoPromptAndTheRingPulses) {
  MouseLine({{-3, 3}, {-2, 3}});
  ASSERT_EQ(Now(), kCue);
  float smallest = 10, largest = 0;
  for (int i = 0; i < 60; ++i) {
    Run(1);
    const float s = Object("Ring").transform().localScale().x;
    smallest = std::min(smallest, s);
    largest = std::max(largest, s);
  }
  EXPECT_NEAR(smallest, 1, 0.02);
  EXPECT_NEAR(largest, 1 + LinePrompts::kPulseGrowth, 0.02);
  Settings::control->isLevelCompleted = true;  // a goal met, or a failure
  Run(1);
  EXPECT_EQ(Now(), kNothing);
}

}  // namespace
}  // namespace ideora::testing
