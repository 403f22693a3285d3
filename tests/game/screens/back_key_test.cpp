// Escape walks the screens back: level, level grid, start view, out.
#include "game/screens/back_key.h"

#include <gtest/gtest.h>

#include "game/screens/start_control.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Loads a scene, lets it settle for two frames, goes back through GoBack and then checks both the
// step it returned and the scene or view that came up some frames later. NextBackStep is read
// between frames to follow the menu's arrival, during which the answer must be Wait. The tests
// share no progress, since each one gets its own temporary data directory.
class BackKeyTest : public EngineTest {
 protected:
  // Must stay declared above dataDir: members are built in this order, and dataDir is built from
  // this path.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  bool Shown(const char* path) { return Object(path).activeInHierarchy(); }
};

TEST_F(BackKeyTest, FromALevelToTheGridToTheStartViewToQuitting) {
  ASSERT_TRUE(engine.scenes().LoadNow("Level1"));
  Run(2);
  EXPECT_EQ(GoBack(engine), BackStep::ToLevelGrid);
  EXPECT_EQ(NextBackStep(engine), BackStep::Wait) << "the menu is on its way";
  // GoBack returns before the scene has changed; this frame brings the menu in, and the next ones
  // let it pick its view and finish its loading bar.
  Run(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
  EXPECT_EQ(NextBackStep(engine), BackStep::Wait) << "the menu has not picked its view yet";
  Run(1);
  EXPECT_EQ(NextBackStep(engine), BackStep::Wait) << "the grid's loading bar is up";
  Run(3);
  ASSERT_TRUE(Shown("Canvas/SelectLevelUI")) << "back from a level opens the grid, as the menu button does";

  EXPECT_EQ(GoBack(engine), BackStep::ToStartView);
  Run(1);
  EXPECT_TRUE(Shown("Canvas/StartUI"));
  EXPECT_FALSE(Shown("Canvas/SelectLevelUI"));

  EXPECT_EQ(GoBack(engine), BackStep::Quit);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Start") << "quitting is the app's to do";
}

// A line level's interface, the level's menu button's way: the grid.
TEST_F(BackKeyTest, FromALineLevelToTheGrid) {
  ASSERT_TRUE(engine.scenes().LoadNow("Level41"));
  Run(2);
  EXPECT_EQ(GoBack(engine), BackStep::ToLevelGrid);
  // The same way back took 1 + 1 + 3 = 5 frames in the test above, so six are enough.
  Run(6);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
  EXPECT_TRUE(Shown("Canvas/SelectLevelUI"));
}

// The demos sit outside the menu's flow: back opens the menu's start view.
TEST_F(BackKeyTest, FromADemoToTheStartView) {
  for (const char* demo : {"Sandbox", "RopeDemo"}) {
    SCOPED_TRACE(demo);
    ASSERT_TRUE(engine.scenes().LoadNow(demo));
    Run(2);
    EXPECT_EQ(GoBack(engine), BackStep::ToStartScene);
    Run(3);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Start");
    EXPECT_TRUE(Shown("Canvas/StartUI"));
    EXPECT_FALSE(Shown("Canvas/SelectLevelUI"));
  }
}

}  // namespace
}  // namespace ideora::testing
