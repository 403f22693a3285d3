// Instant goal detectors: a solid contact with the right tag solves the level.
#include <gmock/gmock.h>

#include "game/state/settings.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::ElementsAreArray;

// The tests never call a detector directly: Drop loads a scene and lets it play, then GoalLog and
// the isLevelCompleted flag show what the contact did.
class InstantGoalTest : public EngineTest {
 protected:
  // Must stay above dataDir, whose initialiser reads data.path(). Members are built in this order
  // and destroyed in reverse, so the override ends before the directory object does.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // A detector box at the origin and one body of `tag` falling on it.
  void Drop(const std::string& detector, const std::string& tag, bool trigger = false) {
    // The ball's lower edge starts at 2 - 0.3 = 1.7, clear of the box's top at 0.5, so the contact
    // begins during the run. An empty tag leaves the key out of the JSON altogether.
    Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]},
      {"name": "Cup", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": )" +
         std::string(trigger ? "true" : "false") + R"(}, {"type": ")" + detector + R"("}]},
      {"name": "Ball", )" + (tag.empty() ? std::string() : "\"tag\": \"" + tag + "\", ") +
         R"("position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})",
         "Level1");
    engine.log().StartCapture();
    Run(60);
  }
  std::vector<std::string> GoalLog() {
    std::vector<std::string> out;
    // Other log texts are dropped, while order and repeats are kept, so a second contact would
    // show up as an extra entry.
    for (const auto& t : engine.log().CapturedTexts())
      if (t == "Enter" || t == "Collision" || t == "Ball") out.push_back(t);
    return out;
  }
};

TEST_F(InstantGoalTest, OnlyTheRightTagSolvesAndEveryContactIsLogged) {
  struct Case {
    const char* detector;
    const char* tag;
    bool solves;
  };
  const Case cases[] = {{"CheckCompleted", "Target", true},          {"CheckCompleted", "Gravity", false},
                        {"CheckCompleted", "", false},               {"GravityCheckCompleted", "Gravity", true},
                        {"GravityCheckCompleted", "Target", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.detector) + " / " + c.tag);
    Drop(c.detector, c.tag);
    EXPECT_EQ(Settings::control->isLevelCompleted, c.solves);
    std::vector<std::string> expected{"Enter", "Ball"};
    if (c.solves) expected.push_back("Collision");
    EXPECT_THAT(GoalLog(), ElementsAreArray(expected));
    // The first row sets the flag and the second expects it false, so it must not carry over.
    Settings::control->isLevelCompleted = false;
  }
}

TEST_F(InstantGoalTest, ASecondMatchingContactAfterTheFlagLogsNoCollision) {
  Drop("CheckCompleted", "Target");
  Settings::control->isLevelCompleted = true;  // already solved by another goal
  engine.log().StartCapture();
  Object("Ball").transform().SetPosition({0, 2, 0});  // falls again: a second matching contact
  Run(60);
  EXPECT_THAT(GoalLog(), ElementsAreArray({"Enter", "Ball"}));
}

TEST_F(InstantGoalTest, PassingThroughATriggerSolvesNothing) {
  Drop("CheckCompleted", "Target", true);
  EXPECT_FALSE(Settings::control->isLevelCompleted);
  // Not even "Enter" is expected, so a trigger overlap is not treated as a contact at all.
  EXPECT_TRUE(GoalLog().empty());
}

}  // namespace
}  // namespace ideora::testing
