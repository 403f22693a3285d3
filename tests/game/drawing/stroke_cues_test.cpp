// What the player sees of the drawing rules: a refused start and a tail cut
// off at the lift flash, fade and go, with one soft sound each; the rules
// themselves and the stroke count are as they were.
#include <gmock/gmock.h>

#include "game/drawing/stroke_cues.h"
#include "platform/audio/audio_source.h"
#include "platform/render/line_fade.h"
#include "tests/support/drawing_fixture.h"

namespace ideora::testing {
namespace {

class StrokeCuesTest : public DrawingTest {
 protected:
  std::string ExtraObjects() override {
    return R"(, {"name": "CutSound", "components": [{"type": "AudioSource", "clip": "StrokeCut"}]})";
  }
  std::string ControllerExtras() override { return R"(, {"type": "StrokeCues", "CutSound": "CutSound"})"; }

  int SoundsPlayed() { return Object("CutSound").GetComponent<AudioSource>()->playCount(); }
  GameObject* Mark(const char* name) { return engine.scene().Find(name); }
  // Long enough for any mark to have faded: its hold and fade, and a frame to start.
  void OutlastMarks() {
    const StrokeCues& cues = *Object("DrawingManager").GetComponent<StrokeCues>();
    Run(static_cast<int>((cues.hold + cues.fade) / 0.02f) + 3);
  }
  static std::vector<Vec2> LinePoints(const GameObject& mark) {
    std::vector<Vec2> points;
    const auto* line = mark.GetComponent<LineRenderer>();
    for (int i = 0; i < line->positionCount(); ++i) points.push_back(line->GetPosition(i).xy());
    return points;
  }
};

TEST_F(StrokeCuesTest, AStartWhereNoStrokeMayStartFlashesOnceAndFades) {
  struct Case {
    const char* what;
    Vec2 at;
    bool refused;
  };
  const Case cases[] = {
      {"a wall", {-3, 5}, true},
      {"the ground", {0, -7}, true},
      {"a target", {-1, 5}, true},
      {"a block", {1, 5}, true},
      {"the open", {0, 0}, false},
      {"a wall on a layer the queries do not see", {3, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int soundsBefore = SoundsPlayed();
    const std::int32_t strokesBefore = DrawingManager::cloneNumber;
    Down(c.at);
    Run(3);  // held down: the mark is made once, not per frame
    GameObject* mark = Mark(StrokeCues::kRefusedMarkName);
    EXPECT_EQ(mark != nullptr, c.refused);
    EXPECT_EQ(SoundsPlayed() - soundsBefore, c.refused ? 1 : 0);
    EXPECT_EQ(DrawingManager::cloneNumber - strokesBefore, c.refused ? 0 : 1) << "a refused start is no stroke";
    if (mark) {
      EXPECT_TRUE(mark->GetComponents<Collider2D>().empty());
      EXPECT_EQ(mark->GetComponent<Rigidbody2D>(), nullptr);
      EXPECT_THAT(mark->name(), ::testing::Not(::testing::StartsWith("Draw")));
      // The ring is centred on the touch.
      const std::vector<Vec2> ring = LinePoints(*mark);
      Vec2 sum{};
      for (std::size_t i = 0; i + 1 < ring.size(); ++i) sum += ring[i];
      const Vec2 centre = sum / static_cast<float>(ring.size() - 1);
      EXPECT_NEAR(centre.x, c.at.x, 0.05f);
      EXPECT_NEAR(centre.y, c.at.y, 0.05f);
    }
    Up(c.at);
    OutlastMarks();
    EXPECT_EQ(Mark(StrokeCues::kRefusedMarkName), nullptr) << "gone after its time";
  }
}

TEST_F(StrokeCuesTest, TheTailCutAtTheLiftFlashesFromTheLastBodyPointAndGoes) {
  const int soundsBefore = SoundsPlayed();
  // Into the wall at (-3, 5) and on below it: the body stops at (-4.6, 5).
  Stroke({{-5.5f, 5}, {-5.2f, 5}, {-4.9f, 5}, {-4.6f, 5}, {-3, 5}, {-3, 4}});
  GameObject* mark = Mark(StrokeCues::kCutMarkName);
  ASSERT_NE(mark, nullptr);
  const std::vector<Vec2> tail = LinePoints(*mark);
  ASSERT_EQ(tail.size(), 3u);
  EXPECT_NEAR(tail[0].x, -4.6f, 1e-5f);
  EXPECT_NEAR(tail[1].x, -3.0f, 1e-5f);
  EXPECT_NEAR(tail[2].y, 4.0f, 1e-5f);
  EXPECT_EQ(SoundsPlayed() - soundsBefore, 1);
  EXPECT_TRUE(mark->GetComponents<Collider2D>().empty());
  // The rule itself is untouched: the stroke's line is cut back to its body.
  ASSERT_NE(Drawn(0), nullptr);
  EXPECT_EQ(Drawn(0)->GetComponent<LineRenderer>()->positionCount(), 4);
  EXPECT_EQ(DrawingManager::cloneNumber, 1);
  // Past its hold and halfway through its fade it shows at about half strength.
  const StrokeCues& cues = *Object("DrawingManager").GetComponent<StrokeCues>();
  Run(static_cast<int>((cues.hold + cues.fade / 2) / 0.02f));
  const float alpha = mark->GetComponent<LineRenderer>()->startColor.a;
  EXPECT_GT(alpha, 0.3f * cues.warningColor.a);
  EXPECT_LT(alpha, 0.7f * cues.warningColor.a);
  OutlastMarks();
  EXPECT_EQ(Mark(StrokeCues::kCutMarkName), nullptr);
  EXPECT_EQ(SoundsPlayed() - soundsBefore, 1);
}

TEST_F(StrokeCuesTest, AStrokeCutBeforeItsFirstBodyPointFlashesWholeAndStillLeavesItsDot) {
  Stroke({{-3.7f, 5}, {-3.2f, 5}});
  GameObject* mark = Mark(StrokeCues::kCutMarkName);
  ASSERT_NE(mark, nullptr);
  const std::vector<Vec2> tail = LinePoints(*mark);
  ASSERT_EQ(tail.size(), 2u);
  EXPECT_NEAR(tail[0].x, -3.7f, 1e-5f);
  EXPECT_NEAR(tail[1].x, -3.2f, 1e-5f);
  ASSERT_NE(Drawn(0), nullptr);
  EXPECT_NE(Drawn(0)->GetComponent<CircleCollider2D>(), nullptr) << "the dot";
}

TEST_F(StrokeCuesTest, AStrokeNothingCutShowsNothing) {
  Stroke({{0, 0}, {0.3f, 0}, {0.6f, 0.2f}});
  EXPECT_EQ(Mark(StrokeCues::kCutMarkName), nullptr);
  EXPECT_EQ(SoundsPlayed(), 0);
  Down({0, 2});  // a tap in the open is no cut either
  Up({0, 2});
  EXPECT_EQ(Mark(StrokeCues::kCutMarkName), nullptr);
  EXPECT_EQ(SoundsPlayed(), 0);
}

TEST_F(StrokeCuesTest, WithTheSoundSwitchedOffTheMarksStillShowInSilence) {
  Settings::control->IsSoundEnable = false;
  Down({-3, 5});
  Up({-3, 5});
  Stroke({{-4.2f, 5}, {-3.9f, 5}, {-3.2f, 5}});
  EXPECT_NE(Mark(StrokeCues::kRefusedMarkName), nullptr);
  EXPECT_NE(Mark(StrokeCues::kCutMarkName), nullptr);
  EXPECT_EQ(SoundsPlayed(), 0);
}

}  // namespace
}  // namespace ideora::testing
