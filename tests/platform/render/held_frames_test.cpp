// Drawing is held until the frame ends or its pixels are read: a frame the
// same as the one shown is not drawn again, and holding never loses,
// reorders or doubles anything drawn.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/offscreen_target.h"
#include "platform/render/window_target.h"

namespace ideora {
namespace {

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class HeldFrames : public ::testing::Test {
 protected:
  HeldFrames() : target(OffscreenTarget::Create(64, 64, log)) {}
  Painter& painter() { return target->painter(); }
  void Frame(Color block) {
    painter().Clear(kBlack);
    painter().FillRect({8, 8, 16, 16}, block);
  }

  Log log;
  std::unique_ptr<OffscreenTarget> target;
};

TEST_F(HeldFrames, TheSameFrameAgainIsKeptAndAChangedOneShown) {
  Frame(kRed);
  target->Present();
  EXPECT_EQ(target->framesShown(), 1);
  for (int i = 0; i < 3; ++i) {
    Frame(kRed);
    target->Present();
  }
  EXPECT_EQ(target->framesShown(), 1);
  EXPECT_EQ(target->PixelAt(12, 12), kRed) << "the frame kept is still there";
  Frame(kBlue);
  target->Present();
  EXPECT_EQ(target->framesShown(), 2);
  EXPECT_EQ(target->PixelAt(12, 12), kBlue);
}

TEST_F(HeldFrames, AFrameIsShownWhenTheScreenLostItOrItWasReadMeanwhile) {
  Frame(kRed);
  target->Present();
  Frame(kRed);
  painter().Invalidate();
  target->Present();
  EXPECT_EQ(target->framesShown(), 2) << "after Invalidate";
  Frame(kRed);
  EXPECT_EQ(target->PixelAt(12, 12), kRed);
  target->Present();
  EXPECT_EQ(target->framesShown(), 3) << "read before it ended, so partly drawn";
}

// Without a clear a frame paints over the last one, so each looks different.
TEST_F(HeldFrames, AFrameThatDoesNotStartWithAClearIsAlwaysDrawn) {
  painter().Clear(kBlack);
  target->Present();
  for (int i = 0; i < 2; ++i) {
    painter().FillRect({0, 0, 64, 64}, {1, 1, 1, 0.5f});
    target->Present();
  }
  EXPECT_EQ(target->framesShown(), 3);
  EXPECT_NEAR(target->PixelAt(30, 30).r, 0.75f, 0.01f) << "half white twice over black";
}

TEST_F(HeldFrames, ShapesDrawnAfterReadingPixelsAreDrawnToo) {
  painter().Clear(kBlack);
  painter().FillRect({0, 0, 16, 16}, kRed);
  EXPECT_EQ(target->PixelAt(4, 4), kRed);
  // Flat shapes in a row share one call; this one must not join the call
  // already made.
  painter().FillRect({32, 32, 16, 16}, kBlue);
  EXPECT_EQ(target->PixelAt(40, 40), kBlue);
}

TEST_F(HeldFrames, ShapesSharingOneCallKeepTheirOrder) {
  painter().Clear(kBlack);
  painter().FillRect({0, 0, 40, 40}, {1, 1, 1, 0.5f});
  painter().FillCircle({40, 40}, 12, kRed);
  painter().FillRect({24, 24, 40, 40}, {1, 1, 1, 0.5f});
  target->Present();
  EXPECT_NEAR(target->PixelAt(10, 10).r, 0.5f, 0.01f);
  EXPECT_NEAR(target->PixelAt(60, 60).r, 0.5f, 0.01f);
  const Color overlap = target->PixelAt(30, 30);  // both halves over black, no disc
  EXPECT_NEAR(overlap.r, 0.75f, 0.01f);
  const Color disc = target->PixelAt(44, 44);  // the second half over the red disc
  EXPECT_NEAR(disc.r, 1.0f, 0.01f);
  EXPECT_NEAR(disc.g, 0.5f, 0.01f);
}

TEST_F(HeldFrames, DrawingKeptDrawsTheSameAgain) {
  painter().Clear(kBlack);
  const size_t mark = painter().Mark();
  painter().FillRect({8, 8, 16, 16}, kRed);
  painter().FillCircle({40, 40}, 10, kBlue);
  DrawList copy;
  ASSERT_TRUE(painter().KeepSince(mark, copy));
  painter().Clear(kBlack);
  DrawList late;
  EXPECT_FALSE(painter().KeepSince(mark, late)) << "the frame started over";
  painter().Draw(copy);
  EXPECT_EQ(target->PixelAt(12, 12), kRed);
  EXPECT_EQ(target->PixelAt(40, 40), kBlue);
  EXPECT_EQ(target->PixelAt(30, 12), kBlack);
}

// A kept list is drawn as it is when the frame is played: the frame that
// kept it and the frames drawing it again are the same frame until it
// changes.
TEST_F(HeldFrames, DrawingKeptIsDrawnAsItsListIsNow) {
  DrawList kept;
  auto fill = [&](Rect rect, Color color) {
    painter().Clear(kBlack);
    const size_t mark = painter().Mark();
    painter().FillRect(rect, color);
    ASSERT_TRUE(painter().KeepSince(mark, kept));
  };
  auto again = [&] {
    painter().Clear(kBlack);
    painter().Draw(kept);
    target->Present();
  };
  fill({8, 8, 16, 16}, kRed);
  target->Present();
  const long long shown = target->framesShown();
  again();
  again();
  EXPECT_EQ(target->framesShown(), shown) << "the same list, unchanged";
  fill({8, 8, 16, 16}, kBlue);  // not shown: the next frame draws the list
  again();
  EXPECT_EQ(target->framesShown(), shown + 1) << "the same list, changed";
  EXPECT_EQ(target->PixelAt(12, 12), kBlue);

  // Refilled while a frame not yet shown still refers to it: that frame
  // keeps what it drew.
  painter().Clear(kBlack);
  painter().Draw(kept);
  const size_t mark = painter().Mark();
  painter().FillRect({40, 40, 16, 16}, kRed);
  ASSERT_TRUE(painter().KeepSince(mark, kept));
  EXPECT_EQ(target->PixelAt(12, 12), kBlue);
  EXPECT_EQ(target->PixelAt(44, 44), kRed);
}

// A frame kept in its shape: the bars are part of the held drawing, so a
// kept frame keeps them, and nothing drawn lands on them.
TEST_F(HeldFrames, AKeptFrameKeepsItsBars) {
  auto wide = OffscreenTarget::Create(128, 64, log);
  wide->KeepShape({1, 1});  // a 64x64 box in the middle, bars left and right
  auto frame = [&] {
    wide->BeginFrame();
    wide->painter().Clear(kRed);
    wide->painter().FillRect({0, 0, 8, 8}, kBlue);
    wide->Present();
  };
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(wide->framesShown(), 1);
  EXPECT_EQ(wide->width(), 64);
  EXPECT_EQ(wide->PixelAt(64, 32), kRed) << "inside the box";
  EXPECT_EQ(wide->PixelAt(33, 1), kBlue) << "the box's own bottom-left";
  const Color bar = wide->PixelAt(10, 32);
  EXPECT_LT(bar.r + bar.g + bar.b, 0.2f) << "a dark bar";
  EXPECT_EQ(wide->PixelAt(120, 32), bar);
}

TEST(HeldWindowFrames, AnExposedWindowIsPaintedAgain) {
  setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
  Log log;
  WindowOptions options;
  options.size = {64, 64};
  options.vsync = false;
  auto window = WindowTarget::Create(options, log);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto frame = [&] {
    window->painter().Clear(kBlack);
    window->painter().FillRect({8, 8, 16, 16}, kRed);
    window->Present();
  };
  SDL_PumpEvents();
  frame();
  frame();
  const long long shown = window->framesShown();
  frame();
  EXPECT_EQ(window->framesShown(), shown) << "unchanged";
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window->window());
  SDL_PushEvent(&exposed);
  frame();
  EXPECT_EQ(window->framesShown(), shown + 1);
  frame();
  EXPECT_EQ(window->framesShown(), shown + 1);
}

}  // namespace
}  // namespace ideora
