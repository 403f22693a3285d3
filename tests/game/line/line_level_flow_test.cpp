// A shipped line level played through its own panels: a run that comes to
// rest fails, the unlock button is offered, and a video watched to the end
// passes the player on to the next level, stored as passed.
#include <gmock/gmock.h>

#include "platform/scene/binding.h"
#include "platform/ui/button.h"
#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

class ShippedLineLevelTest : public EngineTest {
 protected:
  ShippedLineLevelTest() : EngineTest(ShippedProject()) {
    auto owned = std::make_unique<LocalAdNetwork>(InstantAds());
    network = owned.get();
    engine.SetAdNetwork(std::move(owned));
  }
  static ProjectSettings ShippedProject() {
    std::string error;
    return *ProjectSettings::LoadFile(IDEORA_SOURCE_DIR "/assets/project.json", error);
  }
  void Click(const std::string& path) { Object(path).GetComponent<Button>()->Click(); }
  void Tap(Rect r) {
    const Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
    engine.input().FingerDown(7, p);
    Run(1);
    engine.input().FingerUp(7, p);
    Run(1);
  }

  TempDir data;
  DataDirOverride dataDir{data.path()};
  LocalAdNetwork* network = nullptr;
};

TEST_F(ShippedLineLevelTest, AFailedRunOffersTheUnlockAndAWatchedVideoOpensTheNextLevelPassed) {
  ASSERT_TRUE(engine.scenes().LoadNow("Level42"));  // opened once: level 42 is -1 from now on
  Run(2);
  ASSERT_TRUE(engine.scenes().LoadNow("Level41"));
  Settings::control->SelectedLevel = 41;  // as the level's way in sets it
  Run(3);
  ASSERT_EQ(Settings::control->leveldata[41], -1);
  const Vec2 mouse = Object("Mouse").transform().position().xy();
  const Vec2 screen = Camera::Main(engine)->WorldToScreenPoint(Vec3(mouse.x, mouse.y, 0)).xy();
  engine.input().FingerDown(0, screen);
  Run(1);
  engine.input().FingerUp(0, screen);
  for (int frame = 0; frame < 600 && !Object("Canvas/Failed").activeSelf(); ++frame) Run(1);
  ASSERT_TRUE(Object("Canvas/Failed").activeSelf()) << "the Mouse lands left of the wall and rests";
  EXPECT_FALSE(Object("Canvas/Completed").activeSelf());
  ASSERT_TRUE(Object("Canvas/Failed/Panel/Unlock").activeSelf());

  Click("Canvas/Failed/Panel/Unlock");
  EXPECT_TRUE(Object("Canvas/WatchVideo").activeSelf());
  Click("Canvas/WatchVideo/Panel/Play");
  ASSERT_EQ(network->screen(), AdScreen::Video);
  for (int i = 0; i < 500 && network->screen() == AdScreen::Video; ++i) Run(1);
  ASSERT_EQ(network->screen(), AdScreen::VideoFinished);
  Tap(*network->closeButtonRect(engine.screenWidth(), engine.screenHeight()));
  Run(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level42");
  EXPECT_EQ(Settings::control->leveldata[41], 0) << "level 42 passed";
  EXPECT_EQ(Settings::control->leveldata[40], -1) << "level 41 keeps its own entry";
  EXPECT_FALSE(Settings::control->isLevelCompleted) << "the new line level starts afresh";
}


// A line level's own actions leave its over flag set; the drawing level that
// follows must still be played, not scored at once with no stroke.
TEST_F(ShippedLineLevelTest, ADrawingLevelAfterALineLevelStartsNotOver) {
  struct Case {
    int lineLevel;
    const char* action;
    const char* drawingLevel;  // loaded after the action, as the grid would
    int reached;
  };
  const Case cases[] = {{41, "Menu", "Level5", 5}, {45, "NextLevel", nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ASSERT_TRUE(engine.scenes().LoadNow("Level" + std::to_string(c.lineLevel)));
    Settings::control->SelectedLevel = c.lineLevel;
    Run(2);
    Settings::control->isLevelCompleted = true;  // as a failure or a goal leaves it
    Run(1);
    const std::int32_t before = Settings::control->leveldata[c.reached - 1];
    FindMethod(*UI::control, c.action)();
    Run(30);
    if (c.drawingLevel) {
      Settings::control->SelectedLevel = c.reached;
      ASSERT_TRUE(engine.scenes().LoadNow(c.drawingLevel));
    }
    Run(60);
    ASSERT_EQ(engine.scenes().activeSceneName(), "Level" + std::to_string(c.reached));
    EXPECT_EQ(Settings::control->leveldata[c.reached - 1], before) << "scored with no stroke";
    EXPECT_FALSE(Object("Canvas/Completed").activeInHierarchy());
    EXPECT_FALSE(Settings::control->isLevelCompleted);
  }
}

}  // namespace
}  // namespace ideora::testing
