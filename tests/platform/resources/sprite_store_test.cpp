// Sprite resources by name: sizes from the PNG header, the search order of
// the folders, textures made on first draw, and a missing sprite logged once.
#include "platform/resources/sprite_store.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"
#include "platform/resources/png_header.h"
#include "platform/resources/sprite_renderer.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace ideora::ui_testing {
namespace {

using ::testing::HasSubstr;

// Writes a PNG of a single colour, creating its folders first. The return type has to stay void,
// because a failing ASSERT leaves the function with a plain return. That return ends this helper
// only, and the calling test goes on.
void WritePng(const std::string& path, int w, int h, SDL_Color color) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is
  // flushed and closed by the end of this statement and can be read right after the call.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReadPngSize, ReadsTheHeaderAndRefusesWhatIsNotAPng) {
  TempDir dir;
  WritePng(dir / "a.png", 37, 5, {1, 2, 3, 255});
  const std::string png = [&] {
    std::ifstream in(dir / "a.png", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // A PNG starts with an 8-byte signature, then the length and type of the header chunk, 4 bytes
  // each. The width fills bytes 16 to 19 and the height bytes 20 to 23, so 20 bytes end just
  // before the height.
  WriteBytes(dir / "truncated.png", png.substr(0, 20));
  // Longer than the 24 bytes that reach to the end of the height, so it has to be refused for its
  // content and not for its length.
  WriteBytes(dir / "text.png", "not a picture at all, but long enough");
  std::string zeroWidth = png;
  // Overwrites the four width bytes and leaves the signature and the height of 5 intact, so the
  // file still looks like a PNG at its start but has no width.
  zeroWidth.replace(16, 4, std::string(4, '\0'));
  WriteBytes(dir / "zero.png", zeroWidth);

  struct Case {
    const char* file;
    std::optional<PixelExtent> expected;
  };
  const Case cases[] = {{"a.png", PixelExtent{37, 5}},
                        {"truncated.png", std::nullopt},
                        {"text.png", std::nullopt},
                        {"zero.png", std::nullopt},
                        {"absent.png", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ReadPngSize(dir / c.file), c.expected) << c.file;
}

class SpriteStoreTest : public ::testing::Test {
 protected:
  // The store member is already built when this body runs, so the files appear only after the
  // store was given its folders, and a lookup has to see them on disk later. Star is in both
  // folders with different sizes and colours, Hint_Level7 only in the second, Broken only in the
  // first.
  SpriteStoreTest() {
    log.MuteStderr(true);
    log.StartCapture();
    WritePng(first / "Star.png", 30, 20, {255, 0, 0, 255});
    WritePng(second / "Star.png", 8, 8, {0, 255, 0, 255});
    WritePng(second / "Hint_Level7.png", 64, 32, {0, 0, 255, 255});
    WriteBytes(first / "Broken.png", "not a png");
  }
  // Counts the captured lines that are errors and contain the text. Lines of other levels are
  // ignored even when they mention it.
  int ErrorsMentioning(const std::string& text) const {
    int n = 0;
    for (const LogLine& line : log.Captured())
      n += line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    return n;
  }

  // Members are built in this order and destroyed in reverse, so the log and both folders exist
  // before the store that receives them and outlive it.
  Log log;
  TempDir first, second;
  SpriteStore store{log, {first.path(), second.path()}};
};

TEST_F(SpriteStoreTest, FindsByNameInFolderOrderWithTheSizeFromTheFile) {
  const Sprite* star = store.Find("Star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->path, first / "Star.png") << "the first folder wins";
  // The Star in the second folder is 8x8, so 30x20 also shows that the size was read from the file
  // the path names.
  EXPECT_EQ(star->width, 30);
  EXPECT_EQ(star->height, 20);
  const Sprite* hint = store.Find("Hint_Level7");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->width, 64);
  // Successful lookups log nothing, not even for Hint_Level7, which the first folder lacks.
  EXPECT_TRUE(log.Captured().empty());
}

TEST_F(SpriteStoreTest, WhatCannotBeUsedIsLoggedOnceAndFindsNothing) {
  struct Case {
    const char* name;
    const char* logged;
  };
  // Four ways to fail: no such file, a file that is not a PNG, a name that would climb out of the
  // folders, and an empty name. The last two are turned down as names.
  const Case cases[] = {{"NoStar", "sprite 'NoStar' not found in"},
                        {"Broken", "sprite 'Broken': "},
                        {"../secret", "sprite '../secret': not a plain name"},
                        {"", "sprite '': not a plain name"}};
  for (const Case& c : cases) {
    EXPECT_EQ(store.Find(c.name), nullptr) << c.name;
    // The second lookup must give null again without a second log line, so a sprite asked for in
    // every frame cannot flood the log.
    EXPECT_EQ(store.Find(c.name), nullptr) << c.name;
    EXPECT_EQ(ErrorsMentioning(c.logged), 1) << c.name;
  }
  EXPECT_EQ(ErrorsMentioning("Broken.png is not a PNG file"), 1);
}

TEST_F(SpriteStoreTest, TexturesAreMadeOnceForTheRendererThatDrawsThem) {
  auto target = OffscreenTarget::Create(16, 16, log);
  SDL_Renderer* renderer = target->painter().renderer();
  SDL_Texture* texture = store.Texture("Star", renderer);
  ASSERT_NE(texture, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  // The same pointer shows that the texture was kept from the first call and not loaded again.
  EXPECT_EQ(store.Texture("Star", renderer), texture);
  EXPECT_EQ(store.Texture("NoStar", renderer), nullptr);
  // A missing sprite asked for through Texture is also logged only once, however often it is
  // drawn.
  EXPECT_EQ(store.Texture("NoStar", renderer), nullptr);
  EXPECT_EQ(ErrorsMentioning("'NoStar'"), 1);

  // Another renderer cannot draw the first one's textures.
  auto other = OffscreenTarget::Create(16, 16, log);
  // An SDL texture belongs to the renderer that created it, so asking with a different renderer
  // must produce a new one and not hand back the stored pointer.
  SDL_Texture* remade = store.Texture("Star", other->painter().renderer());
  EXPECT_NE(remade, nullptr);
  EXPECT_NE(remade, texture);
}

TEST_F(UiToolkitTest, ASpriteRendererDrawsItsSpriteCentredOnItsObjectTurnedAndScaled) {
  TempDir assets;
  // The image is 4x2 pixels, but the component's size of 2x1 world units decides how large it is
  // drawn.
  WritePng(assets / "sprites/Block.png", 4, 2, {255, 255, 0, 255});
  Boot(100, 100, assets.path());
  // A 2x1 world-unit sprite, doubled in x by its scale and turned a quarter:
  // it covers x 0.5..1.5 and y -2..2.
  Load(R"({"objects": [{"name": "Block", "position": [1, 0], "rotation": 90, "scale": [2, 1],
    "components": [{"type": "SpriteRenderer", "sprite": "Block", "size": [2, 1], "color": [1, 1, 1]}]}]})");
  auto target = OffscreenTarget::Create(100, 100, engine->log());
  target->painter().Clear({0, 0, 0, 1});
  OrthoCamera camera;  // 10 world units high, centred on the origin: 10 px per unit
  camera.position = {0, 0, -10};
  camera.pixelWidth = camera.pixelHeight = 100;
  Get<SpriteRenderer>("Block").Draw(target->painter(), camera);
  struct Probe {
    int x, y;
    bool yellow;
  };
  // (1, 0) is pixel (60, 50); the turned sprite spans x 55..65, y 30..70.
  // Unturned it would span x 30..90, y 45..55.
  const Probe probes[] = {{60, 50, true},  {56, 32, true},  {64, 68, true},
                          {60, 75, false}, {52, 50, false}, {68, 50, false}};
  for (const Probe& p : probes) {
    const Color c = target->PixelAt(p.x, p.y);
    // The limits leave room for rounding in the drawn colour, while the black background still
    // fails on red and green.
    EXPECT_EQ(c.r > 0.9f && c.g > 0.9f && c.b < 0.1f, p.yellow) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace ideora::ui_testing
