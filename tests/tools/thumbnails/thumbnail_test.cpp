#include "tools/thumbnails/thumbnail.h"

#include <gtest/gtest.h>


namespace ideora {
namespace {

const std::uint8_t* At(const RgbaImage& image, int x, int y) {
  return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(ThumbnailTile, AveragesTheFrameOntoARoundedTileAndLiftsTheSky) {
  // Three frame pixels per tile pixel: a dark sky, and in the middle a block
  // whose columns go red, red, blue in every tile pixel.
  const int size = 40, factor = 3;
  RgbImage frame{size * factor, size * factor, {}};
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const bool block = x >= 45 && x < 75 && y >= 45 && y < 75;
      const bool red = x % 3 != 2;
      const std::uint8_t sky[3] = {0x1f, 0x2a, 0x3a};
      if (!block) frame.rgb.insert(frame.rgb.end(), sky, sky + 3);
      else frame.rgb.insert(frame.rgb.end(), {std::uint8_t(red ? 255 : 0), 0, std::uint8_t(red ? 0 : 255)});
    }
  const RgbaImage tile = ThumbnailTile(frame, size);
  ASSERT_EQ(tile.width, size);
  ASSERT_EQ(tile.height, size);
  struct Case {
    int x, y;
    int alpha;
  } cases[] = {
      {20, 20, 255},  // middle
      {0, 0, 0},      // the corner is cut away
      {39, 39, 0},
      {0, 20, 0},     // the inset
      {20, 3, 255},   // just inside the top edge
  };
  for (const Case& c : cases) EXPECT_EQ(At(tile, c.x, c.y)[3], c.alpha) << c.x << "," << c.y;
  EXPECT_EQ(At(tile, 20, 20)[0], 170);  // two thirds red
  EXPECT_EQ(At(tile, 20, 20)[2], 85);   // one third blue
  // The sky is lifted above the grid's colour, so the tile stands out from it.
  EXPECT_GT(At(tile, 10, 20)[2], 0x3a);
  EXPECT_GT(At(tile, 10, 20)[0], 0x1f);
}

TEST(ThumbnailTile, AFrameOfTheWrongSizeGivesAnEmptyTile) {
  const RgbImage notSquare{90, 60, std::vector<std::uint8_t>(90 * 60 * 3, 255)};
  const RgbaImage tile = ThumbnailTile(notSquare, 30);
  for (std::size_t i = 3; i < tile.rgba.size(); i += 4) ASSERT_EQ(tile.rgba[i], 0);
}

TEST(PaintThumbnail, ShowsTheLevelsBodiesWhereTheyStand) {
  std::string error;
  auto tile = PaintThumbnail("Level2", 160, error);
  ASSERT_TRUE(tile) << error;
  // Level 2's red ball waits at (3.3, 3.65); the tile shows 16 world units in 160 pixels.
  const int bx = 80 + 33, by = 80 - 37;
  int reddest = -255;
  for (int y = by - 3; y <= by + 3; ++y)
    for (int x = bx - 3; x <= bx + 3; ++x) reddest = std::max(reddest, At(*tile, x, y)[0] - At(*tile, x, y)[2]);
  EXPECT_GT(reddest, 60);
  // The middle of the empty sky is the level's dark background.
  EXPECT_LT(At(*tile, 80, 20)[0], 80);
  EXPECT_FALSE(PaintThumbnail("Level999", 160, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ideora
