#include "app/solution_variants.h"

#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace ideora {
namespace {

ScriptedEvent At(int frame, ScriptedEventKind kind, Vec2 p, int finger = 0) {
  ScriptedEvent e;
  e.frame = frame;
  e.kind = kind;
  e.finger = finger;
  e.position = p;
  e.space = PositionSpace::World;
  return e;
}

// Two strokes, a key press between them and a hover of the mouse that belongs to no stroke.
ScriptedInputSource TwoStrokes() {
  ScriptedInputSource s;
  // Three points make four events, because the release repeats the last point; the second stroke's
  // two points make three. With the key press and the hover, the script has nine events.
  s.AddDrag(10, {{0, 0}, {2, 0}, {4, 0}}, 2, PositionSpace::World);
  ScriptedEvent key;
  key.frame = 20;
  key.kind = ScriptedEventKind::KeyDown;
  s.Add(key);
  s.Add(At(25, ScriptedEventKind::MouseMove, {9, 9}));
  s.AddDrag(40, {{1, 5}, {1, 7}}, 3, PositionSpace::World, 1);
  return s;
}

TEST(SolutionVariants, ShiftMovesEveryPositionAndNothingElse) {
  const ScriptedInputSource original = TwoStrokes();
  const ScriptedInputSource shifted = Shifted(original, {0.5f, -0.25f});
  ASSERT_EQ(shifted.events().size(), original.events().size());
  for (std::size_t i = 0; i < original.events().size(); ++i) {
    const ScriptedEvent& a = original.events()[i];
    const ScriptedEvent& b = shifted.events()[i];
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.kind, b.kind);
    if (a.kind == ScriptedEventKind::KeyDown) EXPECT_EQ(a.position, b.position);
    else EXPECT_EQ(b.position, (a.position + Vec2{0.5f, -0.25f}));
  }
}

TEST(SolutionVariants, ScaleKeepsEachStrokeAboutItsOwnCentre) {
  const ScriptedInputSource scaled = Scaled(TwoStrokes(), 1.5f);
  std::vector<Vec2> first, second;
  Vec2 hover;
  for (const ScriptedEvent& e : scaled.events()) {
    if (e.kind == ScriptedEventKind::MouseMove) hover = e.position;
    else if (e.kind != ScriptedEventKind::KeyDown) (e.finger == 0 ? first : second).push_back(e.position);
  }
  // Stroke one: down (0,0), moves (2,0) (4,0), up (4,0): mean x 2.5.
  ASSERT_EQ(first.size(), 4u);
  EXPECT_FLOAT_EQ(first[0].x, 2.5f - 1.5f * 2.5f);
  EXPECT_FLOAT_EQ(first[3].x, 2.5f + 1.5f * 1.5f);
  EXPECT_FLOAT_EQ(first[1].y, 0);
  // Stroke two: (1,5) (1,7) (1,7): mean y 19/3, untouched by the first stroke.
  ASSERT_EQ(second.size(), 3u);
  EXPECT_FLOAT_EQ(second[0].y, 19.0f / 3 + 1.5f * (5 - 19.0f / 3));
  EXPECT_FLOAT_EQ(second[0].x, 1);
  EXPECT_EQ(hover, (Vec2{9, 9}));
}

TEST(SolutionVariants, RetimingKeepsRealTimeAndOrder) {
  const ScriptedInputSource original = TwoStrokes();
  // The rates cover frames that merge (30), frames that spread out evenly (120) and a ratio that
  // is not whole: at 144, frame 10 becomes 24.
  struct Case { double fps; } cases[] = {{30}, {120}, {144}};
  for (const Case& c : cases) {
    const ScriptedInputSource retimed = Retimed(original, 60, c.fps);
    ASSERT_EQ(retimed.events().size(), original.events().size()) << c.fps;
    for (std::size_t i = 0; i < original.events().size(); ++i) {
      const ScriptedEvent& a = original.events()[i];
      const ScriptedEvent& b = retimed.events()[i];
      EXPECT_EQ(a.kind, b.kind) << c.fps << " event " << i;  // same order, even where frames merge
      // Half a frame of the new rate is the most that rounding to the nearest frame can cost.
      // Frame 25 at 60 fps falls on 12.5 at 30 fps; 12 and 13 are both off by 1/60 second, which
      // is just that bound.
      EXPECT_NEAR(b.frame / c.fps, a.frame / 60.0, 0.5 / c.fps) << c.fps << " event " << i;
    }
  }
}

TEST(SolutionVariants, ReshapingTurnsMovesAndRetimesEachStrokeOnItsOwn) {
  const ScriptedInputSource original = TwoStrokes();
  // Stroke one: down (0,0) at 10, moves (2,0) (4,0), up (4,0) at 16, centre (2.5, 0).
  StrokeChange first;
  first.turn = kPi / 2;
  first.shift = {0, 1};
  first.speed = 0.5f;  // twice as long: 12 frames instead of 6
  const ScriptedInputSource reshaped = Reshaped(original, {first});
  ASSERT_EQ(reshaped.events().size(), original.events().size());
  std::vector<ScriptedEvent> strokeOne, strokeTwo;
  int keyFrame = -1, hoverFrame = -1;
  for (const ScriptedEvent& e : reshaped.events()) {
    if (e.kind == ScriptedEventKind::KeyDown) keyFrame = e.frame;
    else if (e.kind == ScriptedEventKind::MouseMove) hoverFrame = e.frame;
    else (e.finger == 0 ? strokeOne : strokeTwo).push_back(e);
  }
  ASSERT_EQ(strokeOne.size(), 4u);
  EXPECT_EQ(strokeOne.front().frame, 10);
  EXPECT_EQ(strokeOne.back().frame, 22);
  // Turned a quarter about (2.5, 0), then up by one: (0,0) -> (2.5, -1.5), (4,0) -> (2.5, 2.5).
  EXPECT_NEAR(strokeOne.front().position.x, 2.5f, 1e-5f);
  EXPECT_NEAR(strokeOne.front().position.y, -1.5f, 1e-5f);
  EXPECT_NEAR(strokeOne.back().position.x, 2.5f, 1e-5f);
  EXPECT_NEAR(strokeOne.back().position.y, 2.5f, 1e-5f);
  // What came after the stroke starts the 6 frames later it took; stroke two is not reshaped.
  EXPECT_EQ(keyFrame, 26);
  EXPECT_EQ(hoverFrame, 31);
  ASSERT_EQ(strokeTwo.size(), 3u);
  EXPECT_EQ(strokeTwo.front().frame, 46);
  const Vec2 secondFrom{1, 5}, secondTo{1, 7};
  EXPECT_EQ(strokeTwo.front().position, secondFrom);
  EXPECT_EQ(strokeTwo.back().position, secondTo);
}

TEST(SolutionVariants, AFasterStrokeBringsWhatFollowsForward) {
  ScriptedInputSource script;
  script.AddDrag(0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, PositionSpace::World);  // frames 0 to 16
  script.AddDrag(20, {{5, 5}}, 2, PositionSpace::World);
  StrokeChange faster;
  faster.speed = 2;
  const ScriptedInputSource reshaped = Reshaped(script, {faster, faster});
  std::vector<int> frames;
  for (const ScriptedEvent& e : reshaped.events()) frames.push_back(e.frame);
  // The first stroke takes 8 frames, so the second starts 8 earlier and itself takes 1.
  EXPECT_EQ(frames, (std::vector<int>{0, 2, 4, 6, 8, 12, 13}));
}

}  // namespace
}  // namespace ideora
