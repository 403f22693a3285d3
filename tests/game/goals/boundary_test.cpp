// The fail boundary: only a collider tagged exactly "Mouse" entering its
// area fails the level, in order (sound, unlock offer, panel, flag, stop),
// and only while the level is still running.
#include <gmock/gmock.h>

#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

class BoundaryTest : public LineLevelTest {
 protected:
  // A pit under the protagonist's floor, and a second "Mouse" body floating beside it.
  std::string ExtraObjects() override {
    return R"(, {"name": "Pit", "position": [-5, -9], "components": [
        {"type": "BoxCollider2D", "size": [6, 1], "isTrigger": true},
        {"type": "Boundary", "Msg_Fail": "FailPanel", "Mouse": "Mouse"}]},
      {"name": "Second", "tag": "Mouse", "position": [-3.5, -3], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]},
      {"name": "Lid", "position": [5, -9], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
        {"type": "Boundary", "Msg_Fail": "FailPanel", "Mouse": "Mouse"}]},
      {"name": "Stone", "tag": "Mouse", "position": [5, -7], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]})";
  }
  bool failPanelShown() { return Object("FailPanel").activeSelf(); }
  // `name` falls; frames until the panel shows, or long enough to have fallen in.
  void Drop(const std::string& name) {
    if (name == "Mouse") Object("Floor").SetActive(false);
    Body(name).SetGravityScale(1);
    for (int frame = 0; frame < 80 && !failPanelShown(); ++frame) Run(1);
  }
};

TEST_F(BoundaryTest, OnlyTheTagMouseFailsTheLevelAndAuthoredSilenceKeepsTheRest) {
  struct Case {
    const char* tag;
    bool soundDisabled;
    bool fails;
    int failSounds;
  };
  const Case cases[] = {{"Mouse", false, true, 1},    {"Mouse", true, true, 0}, {"mouse", false, false, 0},
                        {"Gravity", false, false, 0}, {"Untagged", false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.soundDisabled ? ", sound disabled" : ""));
    SetUp();
    Settings::control->leveldata[41] = -1;  // level 42 opened: a ready video offers the unlock
    Settings::control->IsSoundDisable = c.soundDisabled;
    Settings::control->IsSoundEnable = false;  // the player's switch plays no part
    Object("Mouse").SetTag(c.tag);
    Drop("Mouse");
    EXPECT_EQ(failPanelShown(), c.fails);
    EXPECT_EQ(Settings::control->isLevelCompleted, c.fails);
    EXPECT_EQ(Plays("Fail"), c.failSounds);
    EXPECT_EQ(Object("UnlockButton").activeSelf(), c.fails);
    if (c.fails) {
      EXPECT_EQ(Body("Mouse").velocity(), (Vec2{0, 0})) << "stopped in the step it entered";
    }
    Settings::control->IsSoundDisable = false;
  }
}

TEST_F(BoundaryTest, EntriesOnceTheLevelIsOverChangeNothing) {
  struct Case {
    const char* name;
    bool solvedBefore;
  };
  const Case cases[] = {{"a second Mouse after the failure", false}, {"a Mouse after a solve", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.solvedBefore) Settings::control->isLevelCompleted = true;
    Drop("Mouse");
    EXPECT_EQ(failPanelShown(), !c.solvedBefore);
    Object("FailPanel").SetActive(false);
    Drop("Second");
    Run(40);
    EXPECT_FALSE(failPanelShown());
    EXPECT_EQ(Plays("Fail"), c.solvedBefore ? 0 : 1);
    EXPECT_LT(Body("Mouse").velocity().y, -1) << "left to fall on";
  }
}

TEST_F(BoundaryTest, ASolidContactIsNoEntry) {
  Drop("Stone");  // lands on the solid "Lid"
  Run(40);
  EXPECT_FALSE(failPanelShown());
  EXPECT_FALSE(Settings::control->isLevelCompleted);
}

}  // namespace
}  // namespace ideora::testing
