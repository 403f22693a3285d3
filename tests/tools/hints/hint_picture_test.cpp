// Hint pictures: strokes read from a solution, painted over a level as it
// opens, and one picture for every shipped solution.
#include "tools/hints/hint_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/level_picture.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/painter.h"
#include "platform/ui/font_library.h"

namespace ideora {
namespace {

OrthoCamera Camera720() {
  OrthoCamera c;
  c.orthographicSize = 8;  // 80 pixels a unit on 720x1280
  return c;
}

ScriptedEvent Finger(int frame, ScriptedEventKind kind, int finger, Vec2 at, PositionSpace space = PositionSpace::World) {
  return {.frame = frame, .kind = kind, .finger = finger, .position = at, .space = space};
}

// Runs each script through SolutionStrokes and compares the result point by point. The cases also
// pin down the ends: an up at the last move's position adds no second point, so {1, 0} appears
// once, while an up somewhere new, {3, 2} after a down at {2, 2}, ends the stroke with that point.
// A cancel keeps what was drawn so far, here the single point {0, 0}, and drops later moves.
TEST(SolutionStrokes, EachFingerDownToItsUpIsOneStrokeInDrawingOrder) {
  using K = ScriptedEventKind;
  struct Case {
    const char* name;
    std::vector<ScriptedEvent> events;
    std::vector<std::vector<Vec2>> strokes;
  };
  const std::vector<Case> cases = {
      {"two strokes one after the other",
       {Finger(0, K::FingerDown, 0, {0, 0}), Finger(1, K::FingerMove, 0, {1, 0}), Finger(2, K::FingerUp, 0, {1, 0}),
        Finger(5, K::FingerDown, 0, {2, 2}), Finger(6, K::FingerUp, 0, {3, 2})},
       {{{0, 0}, {1, 0}}, {{2, 2}, {3, 2}}}},
      {"screen positions go back to the world through the camera",
       {Finger(0, K::FingerDown, 0, {360, 640}, PositionSpace::Screen),
        Finger(1, K::FingerUp, 0, {440, 720}, PositionSpace::Screen)},
       {{{0, 0}, {1, 1}}}},
      {"two fingers keep their own strokes, numbered by their downs",
       {Finger(0, K::FingerDown, 0, {0, 0}), Finger(0, K::FingerDown, 1, {5, 5}), Finger(1, K::FingerMove, 1, {6, 5}),
        Finger(1, K::FingerMove, 0, {0, 1}), Finger(2, K::FingerUp, 0, {0, 1}), Finger(2, K::FingerUp, 1, {6, 5})},
       {{{0, 0}, {0, 1}}, {{5, 5}, {6, 5}}}},
      {"moves of a cancelled finger or of none are not strokes",
       {Finger(0, K::FingerMove, 0, {9, 9}), Finger(1, K::FingerDown, 0, {0, 0}),
        Finger(2, K::FingerCancel, 0, {}), Finger(3, K::FingerMove, 0, {4, 4})},
       {{{0, 0}}}},
      {"a stroke the script never lifts ends with the script", {Finger(0, K::FingerDown, 0, {0, 0}), Finger(1, K::FingerMove, 0, {2, 0})},
       {{{0, 0}, {2, 0}}}},
  };
  for (const Case& c : cases) {
    ScriptedInputSource script;
    for (const ScriptedEvent& e : c.events) script.Add(e);
    const auto strokes = SolutionStrokes(script, Camera720());
    // Fatal rather than EXPECT, as the loops below index the expected strokes and points by the
    // actual counts.
    ASSERT_EQ(strokes.size(), c.strokes.size()) << c.name;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      ASSERT_EQ(strokes[i].size(), c.strokes[i].size()) << c.name << " stroke " << i;
      for (std::size_t j = 0; j < strokes[i].size(); ++j) {
        // A tolerance because screen positions go through float arithmetic in the camera: (440,
        // 720) is 80 pixels right of and above the centre (360, 640), so one unit each way.
        EXPECT_NEAR(strokes[i][j].x, c.strokes[i][j].x, 1e-4) << c.name;
        EXPECT_NEAR(strokes[i][j].y, c.strokes[i][j].y, 1e-4) << c.name;
      }
    }
  }
}

// World points land at (360 + 80x, 640 + 80y), and PixelAt counts y up like the world. The second
// stroke, from (-3, -4) to (0, -4), thus runs from pixel 120 to 360 at height 320, and the probe
// at 240 is its middle.
TEST(PaintHintStrokes, StrokesInTheHintColourWithANumberedBadgeAtEachStart) {
  Log log;
  log.MuteStderr(true);
  auto frame = OffscreenTarget::Create(720, 1280, log);
  ASSERT_TRUE(frame);
  frame->painter().Clear({0, 0, 0, 1});
  FontLibrary::Shared().StartLoading();
  FontLibrary::Shared().WaitUntilLoaded();
  // A stroke across the middle, then one lower down.
  PaintHintStrokes(frame->painter(), Camera720(), {{{-3, 0}, {3, 0}}, {{-3, -4}, {0, -4}}});
  frame->Present();
  // Black background fails the bound on red, and white fails those on green and blue.
  auto isHint = [](Color c) { return c.r > 0.9f && c.g > 0.6f && c.g < 0.85f && c.b < 0.35f; };
  EXPECT_TRUE(isHint(frame->PixelAt(360, 640))) << "on the first stroke";
  EXPECT_TRUE(isHint(frame->PixelAt(240, 320))) << "on the second stroke";
  EXPECT_FALSE(isHint(frame->PixelAt(360, 900))) << "away from both";
  EXPECT_FALSE(isHint(frame->PixelAt(360, 500))) << "between them";
  // Each badge is a hint-coloured disc with a dark digit in it.
  for (const Vec2 badge : {Vec2{120, 640}, Vec2{120, 320}}) {
    // Counts over a 21 by 21 square, 441 pixels, around the stroke's first point. The cleared
    // background is dark as well, so the digit count means something only together with the disc
    // count.
    int dark = 0, hint = 0;
    for (int dy = -10; dy <= 10; ++dy)
      for (int dx = -10; dx <= 10; ++dx) {
        const Color c = frame->PixelAt(static_cast<int>(badge.x) + dx, static_cast<int>(badge.y) + dy);
        dark += c.r < 0.4f;
        hint += isHint(c);
      }
    EXPECT_GT(dark, 10) << "a digit at " << badge.x << "," << badge.y;
    EXPECT_GT(hint, 100) << "the disc at " << badge.x << "," << badge.y;
  }
}

TEST(LevelPicture, ALevelAsItOpensAndAnUnknownSceneIsAnError) {
  const LevelPicture picture = PaintLevelAsItOpens("Level7");
  ASSERT_TRUE(picture.frame) << picture.error;
  EXPECT_EQ(picture.frame->width(), 720);
  EXPECT_EQ(picture.camera.orthographicSize, 8);
  const LevelPicture missing = PaintLevelAsItOpens("Level999");
  EXPECT_FALSE(missing.frame);
  EXPECT_FALSE(missing.error.empty());
}

TEST(HintPictures, EveryShippedSolutionHasItsPicture) {
  // Matches whole file names with no leading zero and captures the number: Level12.json gives 12
  // and asks for Hint_Level12.png. Other files in the folder are skipped.
  const std::regex solution(R"(Level([1-9][0-9]*)\.json)");
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(IDEORA_SOURCE_DIR "/assets/solutions")) {
    std::smatch m;
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, m, solution)) continue;
    ++levels;
    EXPECT_TRUE(std::filesystem::exists(IDEORA_GENERATED_DIR "/sprites/Hint_Level" + m[1].str() + ".png")) << name;
  }
  // Without this an empty folder, or names the pattern no longer matches, would let the test pass
  // with nothing looked at.
  EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace ideora
