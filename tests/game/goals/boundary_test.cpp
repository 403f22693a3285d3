// The fail boundary: only a collider tagged exactly "Mouse" entering its
// area fails the level, and only while the level is still running.
#include <gmock/gmock.h>

#include "game/state/settings.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

ProjectSettings WithLowerCaseTag() {
  ProjectSettings p = TestProject();
  p.tags.push_back("mouse");
  return p;
}

class BoundaryTest : public EngineTest {
 protected:
  BoundaryTest() : EngineTest(WithLowerCaseTag()) {}
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // A trigger area under the origin; "Mouse" falls into it from above, and
  // "Second" (tagged "Mouse" too) follows it a little later.
  void Build(const std::string& tag, bool solid = false) {
    Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]},
      {"name": "FailPanel", "active": false},
      {"name": "Pit", "position": [0, -3], "components": [
        {"type": "BoxCollider2D", "size": [6, 1], "isTrigger": )" + std::string(solid ? "false" : "true") + R"(},
        {"type": "Boundary", "Msg_Fail": "FailPanel", "Mouse": "Mouse"}]},
      {"name": "Mouse", "tag": ")" + tag + R"(", "position": [0, 0], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]},
      {"name": "Second", "tag": "Mouse", "position": [2, 3], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})",
         "Level41");
  }
  bool failPanelShown() { return Object("FailPanel").activeSelf(); }
  // Until the panel shows, or long enough for the first body to have fallen
  // into the area (2.2 units: about 0.7 s).
  void RunUntilFirstEntry() {
    for (int frame = 0; frame < 40 && !failPanelShown(); ++frame) Run(1);
  }
};

TEST_F(BoundaryTest, OnlyTheTagMouseFailsTheLevel) {
  struct Case {
    const char* tag;
    bool fails;
  };
  const Case cases[] = {{"Mouse", true}, {"mouse", false}, {"Gravity", false}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Build(c.tag);
    Object("Second").SetActive(false);
    RunUntilFirstEntry();
    EXPECT_EQ(failPanelShown(), c.fails);
    EXPECT_EQ(Settings::control->isLevelCompleted, c.fails);
    if (c.fails) {
      EXPECT_EQ(Object("Mouse").GetComponent<Rigidbody2D>()->velocity().y, 0) << "stopped in the step it entered";
    }
    Settings::control->isLevelCompleted = false;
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
    Build("Mouse");
    if (c.solvedBefore) Settings::control->isLevelCompleted = true;
    RunUntilFirstEntry();
    EXPECT_EQ(failPanelShown(), !c.solvedBefore);
    Object("FailPanel").SetActive(false);
    Run(60);  // "Second" falls in
    EXPECT_FALSE(failPanelShown());
    EXPECT_LT(Object("Mouse").GetComponent<Rigidbody2D>()->velocity().y, -1) << "left to fall on";
    Settings::control->isLevelCompleted = false;
  }
}

TEST_F(BoundaryTest, ASolidContactIsNoEntry) {
  Build("Mouse", /*solid=*/true);
  Object("Second").SetActive(false);
  Run(80);
  EXPECT_FALSE(failPanelShown());
  EXPECT_FALSE(Settings::control->isLevelCompleted);
}

}  // namespace
}  // namespace ideora::testing
