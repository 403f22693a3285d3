/*
 * Draws known frames into offscreen and window targets, saves them as PNG and reads the files
 * back, so a flipped, skewed or transparent screenshot shows as a wrong pixel. DrawMarker paints
 * in the painter's y-up pixels while FilePixel counts rows from the top, so the red block must
 * turn up in the last rows of the file. Other tests close one target while another lives on, fit a
 * window size to the desktop, and push a touch through SDL's event queue after a finished frame.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/render/offscreen_target.h"
#include "platform/render/window_target.h"
#include "tests/support/temp_dir.h"

namespace ideora {
namespace {

// The process id in front keeps test processes that run at once off each other's files. Within one
// process the same name gives the same path, so each caller uses its own name and removes the
// file.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          (std::to_string(getpid()) + "_" + name)).string();
}

// Reads a pixel of a loaded image, row 0 at the top as files store them.
SDL_Color FilePixel(SDL_Surface* image, int x, int row) {
  // PNGs may load with three or four bytes a pixel; after this every pixel is four, which the `x *
  // 4` below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  SDL_Color c;
  // Rows are stepped by pitch, the real byte length of a row, which may be more than the width
  // times four.
  const Uint32 pixel = *reinterpret_cast<const Uint32*>(bytes + row * rgba->pitch + x * 4);
  SDL_GetRGBA(pixel, rgba->format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeSurface(rgba);
  return c;
}

// Only r, g and b of `expected` are compared; alpha must be 255 whatever the caller passes.
void ExpectFilePixel(SDL_Surface* image, int x, int row, SDL_Color expected) {
  const SDL_Color c = FilePixel(image, x, row);
  EXPECT_EQ(c.r, expected.r) << x << "," << row;
  EXPECT_EQ(c.g, expected.g) << x << "," << row;
  EXPECT_EQ(c.b, expected.b) << x << "," << row;
  EXPECT_EQ(c.a, 255) << "screenshots are opaque";
}

// Draws a known frame: dark grey, with a red block at the bottom-left
// (in the painter's y-up pixels).
void DrawMarker(Painter& painter) {
  // 0.2 of 255 is 51, the grey the file checks expect.
  painter.Clear({0.2f, 0.2f, 0.2f, 1});
  painter.FillRect({0, 0, 20, 10}, {1, 0, 0, 1});
}

TEST(OffscreenTarget, SavesAPngWithItsBottomRowsLast) {
  Log log;
  // At three bytes a pixel a row of 90 takes 270 bytes, which a format that aligns rows to four
  // pads to 272.
  auto target = OffscreenTarget::Create(90, 60, log);  // odd widths pad rows in some formats
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 90);
  EXPECT_EQ(target->height(), 60);
  DrawMarker(target->painter());
  const std::string path = TempPath("offscreen.png");
  ASSERT_TRUE(target->SaveScreenshot(path)) << target->lastError();

  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 90);
  EXPECT_EQ(image->h, 60);
  // The block covers file rows 50 to 59 and columns 0 to 19, so the three points tell a vertical
  // flip and a horizontal one from the right picture.
  ExpectFilePixel(image, 5, 59, {255, 0, 0, 255});  // bottom-left
  ExpectFilePixel(image, 5, 0, {51, 51, 51, 255});  // top-left
  ExpectFilePixel(image, 85, 59, {51, 51, 51, 255});
  SDL_FreeSurface(image);
  std::remove(path.c_str());
}

TEST(OffscreenTarget, ReportsWhatFailed) {
  Log log;
  log.MuteStderr(true);
  log.StartCapture();
  // A zero width gives a null target and exactly one log entry, which quotes the size asked for.
  EXPECT_EQ(OffscreenTarget::Create(0, 100, log), nullptr);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_NE(log.Captured()[0].text.find("0x100"), std::string::npos);

  auto target = OffscreenTarget::Create(8, 8, log);
  ASSERT_NE(target, nullptr);
  const std::string path = "/nonexistent-folder/shot.png";
  EXPECT_FALSE(target->SaveScreenshot(path));
  EXPECT_NE(target->lastError().find(path), std::string::npos);
  // Column 8 is one past the last of an 8-pixel frame.
  EXPECT_EQ(target->PixelAt(8, 0), (Color{0, 0, 0, 0})) << "outside the frame";
}

// A screenshot's path may hold anything the player did not mean to write
// into: it is replaced, never written through.
TEST(OffscreenTarget, AScreenshotReplacesALinkOrPipeAtItsPathAndNeverWritesThroughIt) {
  Log log;
  auto target = OffscreenTarget::Create(8, 8, log);
  ASSERT_NE(target, nullptr);
  const testing::TempDir dir;
  const std::string elsewhere = dir / "elsewhere.txt";
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // screenshot is taken.
  std::ofstream(elsewhere) << "keep me";
  const std::string linked = dir / "linked.png", piped = dir / "piped.png";
  std::filesystem::create_symlink(elsewhere, linked);
  ASSERT_EQ(mkfifo(piped.c_str(), 0644), 0);
  for (const std::string& path : {linked, piped}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(target->SaveScreenshot(path)) << target->lastError();  // a pipe here would block the write
    // symlink_status looks at the path itself; plain status would follow a link left in place and
    // find the regular file behind it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 8);
    SDL_FreeSurface(image);
  }
  std::ifstream kept(elsewhere);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
}

TEST(OffscreenTarget, TargetsAreIndependentAndCloseInAnyOrder) {
  Log log;
  auto first = OffscreenTarget::Create(16, 16, log);
  auto second = OffscreenTarget::Create(32, 8, log);
  ASSERT_TRUE(first && second);
  first->painter().Clear({1, 0, 0, 1});
  second->painter().Clear({0, 0, 1, 1});
  first.reset();  // the older one goes first
  EXPECT_EQ(second->PixelAt(31, 7), (Color{0, 0, 1, 1}));
  EXPECT_EQ(second->painter().width(), 32);
  EXPECT_EQ(second->painter().height(), 8);
}

// The smaller of the two ratios scales both sides: 720/960 is 0.75 and makes 540 into 405, and
// 600/720 makes 1280 into 1066.67, cut to 1066. A size that fits is not enlarged.
TEST(FitInside, ShrinksToTheDesktopKeepingTheShape) {
  struct Case {
    PixelSize wanted, room, expected;
  };
  for (const Case& c : {
           Case{{540, 960}, {1920, 1032}, {540, 960}},   // fits
           Case{{540, 960}, {1366, 720}, {405, 720}},    // too tall
           Case{{720, 1280}, {600, 2000}, {600, 1066}},  // too wide
           Case{{540, 960}, {0, 0}, {540, 960}},         // desktop unknown
       }) {
    EXPECT_EQ(FitInside(c.wanted, c.room), c.expected)
        << c.wanted.width << "x" << c.wanted.height << " in " << c.room.width << "x"
        << c.room.height;
  }
}

TEST(WindowTarget, DrawsAndCapturesAndClosesInAnyOrder) {
  // SDL's offscreen video driver gives a real window and renderer with no
  // display; CTest sets it already, this covers running the binary by hand.
  setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
  Log log;
  WindowOptions options;
  options.size = {120, 80};
  options.vsync = false;
  auto first = WindowTarget::Create(options, log);
  auto second = WindowTarget::Create(options, log);
  ASSERT_TRUE(first && second) << SDL_GetError();
  first.reset();
  // Both windows share SDL's one video subsystem, so closing the first must not end it for the
  // second.
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video shut down under the second window";

  EXPECT_GE(second->width(), 120);
  EXPECT_GE(second->height(), 80);
  DrawMarker(second->painter());
  const std::string path = TempPath("window.png");
  // Taken before Present, while the drawn frame is still there to read.
  ASSERT_TRUE(second->SaveScreenshot(path)) << second->lastError();
  second->Present();

  SDL_Surface* image = IMG_Load(path.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, second->width());
  EXPECT_EQ(image->h, second->height());
  // The window may be larger than asked, so the bottom row comes from the image's own height and
  // not from 80.
  ExpectFilePixel(image, 5, image->h - 1, {255, 0, 0, 255});
  ExpectFilePixel(image, 5, 0, {51, 51, 51, 255});
  SDL_FreeSurface(image);
  std::remove(path.c_str());
}

TEST(WindowTarget, TouchesBetweenFramesArriveAcrossTheWholeWindowBarsIncluded) {
  setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
  Log log;
  WindowOptions options;
  options.size = {640, 320};  // wide: bars left and right of a portrait frame
  options.vsync = false;
  auto target = WindowTarget::Create(options, log);
  ASSERT_NE(target, nullptr) << SDL_GetError();
  target->KeepShape({720, 1280});
  // A 720x1280 shape in a height of 320 is 180 wide, so a touch at 0.1 of 640, pixel 64, lies well
  // outside the frame.
  ASSERT_LT(target->FrameBox().width, 320);
  target->BeginFrame();
  DrawMarker(target->painter());
  target->Present();

  // Events left from creating the window go first, so the one taken out below is the one pushed
  // here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 7;
  finger.tfinger.fingerId = 1;
  finger.tfinger.x = 0.1f;  // on the left bar
  finger.tfinger.y = 0.25f;
  // An SDL2 renderer that still has a logical size set rewrites finger positions as they are
  // pushed, clamping them to the frame; the touch comes after Present to catch that.
  ASSERT_EQ(SDL_PushEvent(&finger), 1);
  SDL_Event got{};
  ASSERT_EQ(SDL_PeepEvents(&got, 1, SDL_GETEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN), 1);
  EXPECT_FLOAT_EQ(got.tfinger.x, 0.1f) << "not clamped to the frame's edge";
  EXPECT_FLOAT_EQ(got.tfinger.y, 0.25f);
}

}  // namespace
}  // namespace ideora
