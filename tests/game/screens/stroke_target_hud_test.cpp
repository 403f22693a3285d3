// The level's stroke target beside the counter, and the goal sentence back
// on a tap of the level title.
#include "game/screens/stroke_target_hud.h"

#include <gtest/gtest.h>

#include "game/drawing/drawing_manager.h"
#include "game/state/settings.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

class StrokeTargetHudTest : public EngineTest {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};

  void SetUp() override {
    ASSERT_TRUE(engine.scenes().LoadNow("Level5"));
    Run(2);
  }
  Text& Label() { return *Object("Canvas/StrokeTarget").GetComponent<Text>(); }
  Image& Stars() { return *Object("Canvas/StrokeTargetStars").GetComponent<Image>(); }
  bool MessageShown() { return Object("Canvas/Message").activeInHierarchy(); }
  // A finger down and up at a point of the 720x1280 screen (y up).
  void Tap(Vec2 at) {
    engine.input().FingerDown(0, at);
    Run(1);
    engine.input().FingerUp(0, at, true);
    Run(2);
  }
};

TEST_F(StrokeTargetHudTest, ShowsTheLevelsTargetAndFadesItOnceThePlayerDrewMore) {
  const int target = Settings::control->bestdata[4];
  EXPECT_EQ(Label().text(), "≤ " + std::to_string(target));
  EXPECT_EQ(Label().color().a, 1.0f);
  EXPECT_EQ(Stars().color().a, 1.0f);

  DrawingManager::cloneNumber = target;  // still three stars
  Run(1);
  EXPECT_EQ(Label().color().a, 1.0f);
  DrawingManager::cloneNumber = target + 1;  // two at best now
  Run(1);
  EXPECT_EQ(Label().color().a, StrokeTargetHud::kPassedAlpha);
  EXPECT_EQ(Stars().color().a, StrokeTargetHud::kPassedAlpha);
  EXPECT_EQ(Label().text(), "≤ " + std::to_string(target)) << "the target itself never changes";
  EXPECT_EQ(Settings::control->bestdata[4], target);
}

TEST_F(StrokeTargetHudTest, TappingTheTitleBringsTheGoalBackWithoutDrawing) {
  ASSERT_TRUE(MessageShown());
  Tap({360, 600});  // the first touch in the level hides the goal
  ASSERT_FALSE(MessageShown());
  const int strokes = DrawingManager::cloneNumber;
  Tap({110, 1195});  // on the title "L5", top left
  EXPECT_TRUE(MessageShown());
  EXPECT_EQ(DrawingManager::cloneNumber, strokes) << "the title took the tap; no stroke began";
}

}  // namespace
}  // namespace ideora::testing
