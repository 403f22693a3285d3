// The C-key capture: one PNG per press of the whole screen at its real size,
// RGB without alpha, named after the level in the project data folder; a pipe
// or a link of that name is replaced, never written through; a failed write
// is reported, keeps the older picture, and play goes on.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>

#include <array>
#include <filesystem>
#include <functional>

#include "platform/files/file_ops.h"
#include "platform/render/camera_component.h"
#include "platform/render/offscreen_target.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

// A level with a dark-blue sky, a red block in its upper left and a falling
// ball, so a picture turned, mirrored or with its channels swapped shows.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": "#1a3366"}]},
  {"name": "Block", "position": [-3, 4], "components": [{"type": "BoxCollider2D", "size": [5, 5]},
    {"type": "ShapeRenderer", "color": "#e03010"}]},
  {"name": "Ball", "position": [4, 0], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]},
  {"name": "Capture", "components": [{"type": "CaptureScreen"}]}]})";

struct PngHeader {
  int width, height, bitDepth, colourType;
};

PngHeader ReadHeader(const std::vector<std::uint8_t>& png) {
  auto be32 = [&](int at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
  return {be32(16), be32(20), png[24], png[25]};
}

// The file's pixel at column x, row y from the top; black when unreadable.
std::array<int, 3> FilePixel(const std::string& path, int x, int y) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {0, 0, 0};
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return {0, 0, 0};
  const auto* p = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 3;
  const std::array<int, 3> rgb{p[0], p[1], p[2]};
  SDL_FreeSurface(picture);
  return rgb;
}

class CaptureScreenTest : public ::testing::Test {
 protected:
  TempDir data;
  DataDirOverride dataDir{data.path()};
  TempDir project;

  // An engine whose project data folder is `folder`, drawing into a frame of
  // `width` × `height` pixels.
  // `width` × `height` pixels, keeping frames of `shape` in it as the game
  // keeps its portrait frame in a window of any shape.
  std::unique_ptr<EngineRoot> Start(const std::string& folder, const std::string& scene, int width, int height,
                                PixelSize shape = {}) {
    auto engine = std::make_unique<EngineRoot>(TestRegistry(), EngineOptions{folder, TestProject(), width, height});
    engine->log().MuteStderr(true);
    engine->log().StartCapture();
    screen_ = OffscreenTarget::Create(width, height, engine->log());
    screen_->KeepShape(shape);
    engine->SetRenderTarget(screen_.get());
    EXPECT_TRUE(engine->scenes().LoadNowFromJson(scene, kLevel));
    engine->Frame(0.02f);
    return engine;
  }
  static void Press(EngineRoot& engine, int frames = 1) {
    engine.input().KeyEvent(Key::C, true);
    for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    engine.input().KeyEvent(Key::C, false);
    engine.Frame(0.02f);
  }
  static long Saves(EngineRoot& engine) {
    return std::ranges::count_if(engine.log().CapturedTexts(),
                                 [](const std::string& t) { return t.starts_with("CaptureScreen: saved"); });
  }
  OffscreenTarget& screen() { return *screen_; }

 private:
  std::unique_ptr<OffscreenTarget> screen_;
};

TEST_F(CaptureScreenTest, CIsTheWholeScreenAtItsRealSizeAsAnRgbPngNamedAfterTheLevel) {
  struct Case {
    const char* scene;
    int width, height;
    PixelSize shape;
    const char* file;
  };
  const Case cases[] = {
      {"Level7", 64, 48, {}, "Level7.png"},
      // 33 pixels make rows of 99 bytes: a reader assuming 4-byte rows would skew.
      {"Level12", 33, 57, {}, "Level12.png"},
      // A wide window around the portrait frame: the picture is the window, bars and all.
      {"Level9", 1000, 800, {720, 1280}, "Level9.png"},
      {"Level4", 300, 900, {720, 1280}, "Level4.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    auto engine = Start(project.path(), c.scene, c.width, c.height, c.shape);
    Press(*engine);
    const std::string path = project / c.file;
    const auto png = ReadAllBytes(path);
    ASSERT_TRUE(png) << ::testing::PrintToString(engine->log().CapturedTexts());
    const PngHeader header = ReadHeader(*png);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colourType, 2) << "RGB, no alpha";

    // The frame's box in the picture, rows from the top.
    const PixelBox frame = screen().FrameBox();
    const std::pair<int, int> block{frame.x + frame.width / 4, frame.y + frame.height / 5};
    for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1},
                              block, {c.width / 2, c.height / 2}}) {
      const Color want = screen().PixelAt(x, c.height - 1 - y);  // the screen counts rows from the bottom
      const std::array<int, 3> got = FilePixel(path, x, y);
      EXPECT_NEAR(got[0], want.r * 255, 0.5) << x << "," << y;
      EXPECT_NEAR(got[1], want.g * 255, 0.5) << x << "," << y;
      EXPECT_NEAR(got[2], want.b * 255, 0.5) << x << "," << y;
    }
    EXPECT_GT(FilePixel(path, block.first, block.second)[0], 200) << "the red block is in the upper left";
    EXPECT_LT(FilePixel(path, frame.x + frame.width - 1, frame.y + frame.height - 1)[0], 100) << "the sky elsewhere";
    if (frame.width < c.width || frame.height < c.height) {
      const std::array<int, 3> bar = FilePixel(path, 0, 0);
      EXPECT_LT(bar[0] + bar[1] + bar[2], 60) << "the dark bar at the picture's corner";
      EXPECT_GT(FilePixel(path, c.width / 2, c.height / 2)[2], 80) << "the blue sky in the middle";
    }
  }
}

TEST_F(CaptureScreenTest, CHeldDownCapturesOnceAndTwoPressesLeaveTheLaterPicture) {
  auto engine = Start(project.path(), "Level7", 40, 30);
  Press(*engine, 6);
  EXPECT_EQ(Saves(*engine), 1);

  Camera& camera = *engine->scene().FindByPath("Main Camera")->GetComponent<Camera>();
  camera.backgroundColor = {0, 1, 0, 1};
  Press(*engine);
  camera.backgroundColor = {1, 0, 1, 1};
  Press(*engine);
  EXPECT_EQ(Saves(*engine), 3);
  EXPECT_EQ(FilePixel(project / "Level7.png", 0, 0), (std::array<int, 3>{255, 0, 255}))
      << "the second press replaced the first picture";
}

TEST_F(CaptureScreenTest, AFailedWriteIsLoggedWithItsReasonAndPlayGoesOn) {
  const std::string missing = project / "no-such-folder";
  auto engine = Start(missing, "Level3", 40, 30);
  const float before = engine->scene().FindByPath("Ball")->transform().position().y;
  Press(*engine);
  EXPECT_THAT(engine->log().CapturedTexts(),
              Contains(AllOf(HasSubstr("cannot write " + missing + "/Level3.png"), HasSubstr("No such file"))));
  for (int i = 0; i < 10; ++i) engine->Frame(0.02f);
  EXPECT_LT(engine->scene().FindByPath("Ball")->transform().position().y, before) << "the level runs on";
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(Saves(*engine), 0);
}

TEST_F(CaptureScreenTest, APipeOrALinkAtThePicturesNameIsReplacedNotWrittenThrough) {
  const std::string path = project / "Level7.png", other = project / "other.txt";
  struct Case {
    const char* name;
    std::function<void()> plant;
  };
  int reader = -1;
  const Case cases[] = {
      // With no reader, opening the pipe to write would hang the game; this
      // reader lets a write into the pipe show as a failure instead.
      {"a pipe",
       [&] {
         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
         ASSERT_GE(reader, 0);
       }},
      {"a link to another file",
       [&] {
         ASSERT_FALSE(RealFileOps().WriteFile(other, std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
         std::filesystem::create_symlink(other, path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(path);
    c.plant();
    auto engine = Start(project.path(), "Level7", 40, 30);
    Press(*engine);
    EXPECT_EQ(Saves(*engine), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    const auto png = ReadAllBytes(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(ReadHeader(*png).width, 40);
    if (reader >= 0) ::close(reader);
    reader = -1;
  }
  EXPECT_EQ(ReadAllBytes(other), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << "the linked file is untouched";
}

TEST_F(CaptureScreenTest, AWriteCutShortIsLoggedAndKeepsTheOlderPicture) {
  auto engine = Start(project.path(), "Level7", 40, 30);
  Press(*engine);
  const std::string path = project / "Level7.png";
  const auto older = ReadAllBytes(path);
  ASSERT_TRUE(older);
  Camera& camera = *engine->scene().FindByPath("Main Camera")->GetComponent<Camera>();
  camera.backgroundColor = {0, 1, 0, 1};  // a picture that differs
  {
    // As a disk that fills up: the new picture does not fit.
    const FileSizeLimit limit(older->size() / 2);
    Press(*engine);
  }
  EXPECT_THAT(engine->log().CapturedTexts(),
              Contains(AllOf(HasSubstr("cannot write " + path), HasSubstr("File too large"))));
  EXPECT_EQ(ReadAllBytes(path), older);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(project.path()), {}), 1) << "nothing left beside it";
  EXPECT_EQ(Saves(*engine), 1);

  Press(*engine);
  EXPECT_EQ(Saves(*engine), 2) << "the next press, with room again, saves";
  EXPECT_EQ(FilePixel(path, 0, 0), (std::array<int, 3>{0, 255, 0}));
}

}  // namespace
}  // namespace ideora::testing
