// The line controller: lines through empty space with the mouse and with a
// finger, the two collider forms, short lines dropped, the tap on the
// protagonist, and the rest timer that fails a run.
#include <gmock/gmock.h>

#include "game/line/line_pieces.h"
#include "tests/support/line_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << i;
  }
}

// Path sizes tell the forms apart: quads are 4, the release form's ends 3.
std::vector<size_t> Sizes(const PolygonCollider2D& poly) {
  std::vector<size_t> out;
  for (const auto& path : poly.paths()) out.push_back(path.size());
  return out;
}

class DrawLineTest : public LineLevelTest {};

TEST_F(DrawLineTest, SetUpClearsTheLevelOverFlagAndEntersDrawingMode) {
  Settings::control->isLevelCompleted = true;
  Settings::control->IsDrawMode = false;
  Load(LineLevel(), "Level42");  // the same state object survives
  EXPECT_FALSE(Settings::control->isLevelCompleted);
  EXPECT_TRUE(Settings::control->IsDrawMode);
}

TEST_F(DrawLineTest, TheMouseSkipsPointsInsideAWallAndContinuesBeyondIt) {
  MouseLine({{-3, 0}, {-1, 0}, {0, 0}, {0.2f, 1}, {1, 0}, {2, 0}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  ExpectPoints(PointsOf(*lines[0]), {{-3, 0}, {-1, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(Sizes(PolyOf(*lines[0])), (std::vector<size_t>{3, 4, 3}));
  EXPECT_FLOAT_EQ(lines[0]->GetComponent<Rigidbody2D>()->gravityScale(), DrawLine::kLineGravityScale);
  Run(1);
  // The long piece across the wall is part of the body.
  EXPECT_EQ(engine.physics().OverlapPoint({-0.7f, 0}, LayerMask{~0u})->gameObject().name(), "Look");
}

TEST_F(DrawLineTest, AFingerReachingAWallFinishesTheLineThereAndStartsANewOneBeyond) {
  FingerDown({-3, 0});
  FingerMove({-2, 0});
  FingerMove({-1, 0});
  FingerMove({0, 0});  // inside the wall
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Sizes(PolyOf(*lines[0])), (std::vector<size_t>{4, 4})) << "quad form";
  EXPECT_FLOAT_EQ(lines[0]->GetComponent<Rigidbody2D>()->gravityScale(), 0) << "the template's own";
  EXPECT_FALSE(controller().isMousePressed());
  FingerMove({0.2f, 0.5f});  // still inside: no new line
  EXPECT_EQ(Lines().size(), 1u);
  FingerMove({1, 0});
  FingerMove({2, 0});
  FingerUp({2, 0});
  lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  ExpectPoints(PointsOf(*lines[0]), {{-3, 0}, {-2, 0}, {-1, 0}});
  ExpectPoints(PointsOf(*lines[1]), {{1, 0}, {2, 0}});
  EXPECT_EQ(Sizes(PolyOf(*lines[1])), (std::vector<size_t>{3})) << "release form";
}

TEST_F(DrawLineTest, ATapOnEmptySpaceLeavesNoLine) {
  engine.log().StartCapture();
  MouseDown({-3, 3});
  EXPECT_EQ(Lines().size(), 1u) << "the line object exists while pressed";
  MouseUp({-3, 3});
  Run(1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_THAT(engine.log().CapturedTexts(), Contains("Destroy Object!!!"));
}

TEST_F(DrawLineTest, APressOnAWallRebuildsTheLastLineInTheQuadForm) {
  MouseLine({{-3, 3}, {-2, 3}, {-1, 4}});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Sizes(PolyOf(*lines[0])), (std::vector<size_t>{3, 3}));
  const std::vector<Vec2> drawn = PointsOf(*lines[0]);  // as the screen gave them back
  MouseDown({0, 0});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(PolyOf(*lines[0]).paths(), line::QuadPieces(drawn));
  // Letting go finishes the same points again, as any release does.
  MouseUp({0, 0});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(PolyOf(*lines[0]).paths(), line::ReleasePieces(drawn));
}

TEST_F(DrawLineTest, AFingerHeldStillAddsNoPointTwice) {
  FingerDown({-3, 3});
  Run(5);  // stationary: the extend step runs, the point is already there
  FingerMove({-2, 3});
  FingerMove({-3, 3});  // back onto the first point
  FingerUp({-3, 3});
  ASSERT_EQ(Lines().size(), 1u);
  ExpectPoints(PointsOf(*Lines()[0]), {{-3, 3}, {-2, 3}});
}

// A desktop click is both the left button and touch 0; on an interface
// button the interface takes it, so the level sees neither.
class DrawLineUnderAButtonTest : public DrawLineTest {
 protected:
  std::string ExtraObjects() override {
    return R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Reload", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "Button"}]}]})";
  }
};

TEST_F(DrawLineUnderAButtonTest, AClickOnAnInterfaceButtonDrawsNothingAndStartsNothing) {
  Object("Mouse").transform().SetPosition({-2, 2, 0});  // on screen, under the button
  Run(1);
  for (Vec2 at : {Vec2{-3, 3}, Vec2{-2, 2}}) {
    engine.input().FingerDown(0, Screen(at));
    engine.input().MouseButton(0, true, Screen(at));
    Run(1);
    engine.input().FingerUp(0, Screen(at), /*releasesPrimary=*/true);
    Run(1);
  }
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(Settings::control->IsDrawMode);
}

TEST_F(DrawLineTest, TheTapOnTheProtagonistStartsTheRunAndEndsDrawing) {
  FingerDown({-3, 3});
  FingerMove({-2, 3});  // a line in progress stays unbuilt
  FingerMove(Body("Mouse").position());
  EXPECT_FALSE(Settings::control->IsDrawMode);
  EXPECT_FLOAT_EQ(Body("Mouse").gravityScale(), 1);
  EXPECT_FLOAT_EQ(Body("Crate").gravityScale(), 1);
  EXPECT_FLOAT_EQ(Body("Cheese").gravityScale(), 0) << "Cheese is watched, not released";
  EXPECT_TRUE(PolyOf(*Lines()[0]).paths().empty());
  FingerUp(Body("Mouse").position());
  MouseLine({{-3, 5}, {-2, 5}, {-1, 5}});
  EXPECT_EQ(Lines().size(), 1u) << "no drawing after the tap";
}

TEST_F(DrawLineTest, AProtagonistAsleepInMidairFallsOnceTapped) {
  Object("Mouse").transform().SetPosition({-5, 3, 0});  // off the floor, floating
  Run(100);                                            // two seconds: long enough for Box2D to put it to sleep
  TapMouse();
  Run(25);
  EXPECT_LT(Body("Mouse").position().y, 2.5f);
}

// Runs after the tap until the level is over or `seconds` of watching have
// passed; `moving(t)` says whether Cheese moves in the frame at watching time t.
struct RunResult {
  bool failed = false;
  double at = 0;  // watching seconds when it failed
};

class RestTimerTest : public DrawLineTest {
 protected:
  template <class Moving>
  RunResult WatchFor(double seconds, Moving moving, double solveAt = -1) {
    TapMouse();
    Rigidbody2D& cheese = Body("Cheese");
    while (controller().timecounter() < seconds) {
      const double t = controller().timecounter();
      cheese.SetVelocity(moving(t) ? Vec2{0.5f, 0} : Vec2{0, 0});
      if (solveAt >= 0 && t >= solveAt) Settings::control->isLevelCompleted = true;
      Run(1);
      if (Object("FailPanel").activeSelf()) return {true, controller().timecounter()};
    }
    return {false, controller().timecounter()};
  }
};

TEST_F(RestTimerTest, FailsAboutSevenSecondsAfterTheTapWhenAllIsAtRest) {
  Settings::control->leveldata[41] = -1;  // level 42 opened before: the unlock is offered
  const RunResult r = WatchFor(30, [](double) { return false; });
  ASSERT_TRUE(r.failed);
  EXPECT_GT(r.at, 7.0);
  EXPECT_LT(r.at, 7.1);
  EXPECT_TRUE(Settings::control->isLevelCompleted);
  EXPECT_TRUE(controller().failedByTimer());
  EXPECT_EQ(Plays("Fail"), 1);
  EXPECT_TRUE(Object("UnlockButton").activeSelf());
  Run(100);
  EXPECT_EQ(Plays("Fail"), 1) << "fails once";
}

TEST_F(RestTimerTest, AMovementAtSixAndAHalfSecondsResetsTheRestWindow) {
  const RunResult r = WatchFor(30, [](double t) { return t >= 6.5 && t < 6.52; });
  ASSERT_TRUE(r.failed);
  EXPECT_GT(r.at, 8.5);
  EXPECT_LT(r.at, 8.6);
}

TEST_F(RestTimerTest, TwentySecondsFailWhateverMoves) {
  const RunResult r = WatchFor(30, [](double) { return true; });
  ASSERT_TRUE(r.failed);
  EXPECT_GT(r.at, 20.0);
  EXPECT_LT(r.at, 20.05);
}

TEST_F(RestTimerTest, AGoalBeforeTwentySecondsMeansNoFailure) {
  const RunResult r = WatchFor(25, [](double) { return true; }, 3);
  EXPECT_FALSE(r.failed);
  EXPECT_FALSE(controller().failedByTimer());
  EXPECT_TRUE(Settings::control->isLevelCompleted);
}

TEST_F(RestTimerTest, FailureStopsTheProtagonist) {
  Object("Floor").SetActive(false);  // the protagonist is falling when time runs out
  const RunResult r = WatchFor(30, [](double) { return true; });
  ASSERT_TRUE(r.failed);
  EXPECT_EQ(Body("Mouse").velocity(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace ideora::testing
