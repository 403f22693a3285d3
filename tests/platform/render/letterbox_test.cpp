#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/offscreen_target.h"

namespace ideora {
namespace {

TEST(LetterboxBox, KeepsThePortraitShapeCentredInAnyOutput) {
  struct Case {
    PixelSize output, shape;
    PixelBox expected;
  };
  constexpr PixelSize portrait{720, 1280};
  for (const Case& c : {
           Case{{540, 960}, portrait, {0, 0, 540, 960}},         // the same shape: no bars
           Case{{900, 600}, portrait, {281, 0, 338, 600}},       // landscape: bars left and right
           Case{{1920, 1080}, portrait, {656, 0, 608, 1080}},
           Case{{1280, 720}, portrait, {437, 0, 405, 720}},
           Case{{720, 2000}, portrait, {0, 360, 720, 1280}},     // taller than the shape: bars above and below
           Case{{721, 1280}, portrait, {0, 0, 720, 1280}},       // a pixel too wide: a one-pixel bar, not a stretch
           Case{{1, 1000}, portrait, {0, 499, 1, 2}},
           Case{{3, 1}, portrait, {1, 0, 1, 1}},                 // never narrower than a pixel
           Case{{900, 600}, {0, 0}, {0, 0, 900, 600}},           // no shape kept
           Case{{0, 0}, portrait, {0, 0, 0, 0}},                 // a minimised window
       }) {
    EXPECT_EQ(LetterboxBox(c.output, c.shape), c.expected)
        << c.output.width << "x" << c.output.height << " keeping " << c.shape.width << "x" << c.shape.height;
  }
}

TEST(LetterboxBox, TargetsDrawOnlyInsideTheKeptShape) {
  Log log;
  auto target = OffscreenTarget::Create(100, 40, log);
  ASSERT_NE(target, nullptr);
  target->KeepShape({1, 2});
  EXPECT_EQ(target->FrameBox(), (PixelBox{40, 0, 20, 40}));
  target->BeginFrame();
  EXPECT_EQ(target->width(), 20);
  EXPECT_EQ(target->painter().width(), 20);
  EXPECT_EQ(target->painter().height(), 40);
  // A clear and a block at the frame's bottom-left corner, as a scene draws.
  target->painter().Clear({1, 1, 1, 1});
  target->painter().FillRect({0, 0, 5, 5}, {1, 0, 0, 1});
  target->painter().FillRect({-50, 10, 200, 5}, {0, 0, 1, 1});  // reaches past both edges
  const Color bar = target->PixelAt(10, 20), frame = target->PixelAt(50, 30), block = target->PixelAt(42, 2);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.2f) << "the bars are dark";
  EXPECT_EQ(frame, (Color{1, 1, 1, 1}));
  EXPECT_EQ(block, (Color{1, 0, 0, 1}));
  EXPECT_EQ(target->PixelAt(90, 12), bar) << "drawing stops at the frame's edge";
  EXPECT_EQ(target->PixelAt(45, 12), (Color{0, 0, 1, 1}));

  target->KeepShape({0, 0});  // back to the whole output
  target->BeginFrame();
  EXPECT_EQ(target->width(), 100);
  target->painter().Clear({0, 1, 0, 1});
  EXPECT_EQ(target->PixelAt(10, 20), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace ideora
