/*
 * Writes window sizes to a file and reads them back, then feeds the reader damaged text, each of
 * which must give no size instead of a guess.
 */
#include "platform/render/window_size_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace ideora {
namespace {

using ideora::testing::TempDir;

TEST(WindowSizeFile, ASavedSizeComesBack) {
  TempDir dir;
  Log log;
  const std::string path = dir / "window-size";
  EXPECT_EQ(ReadWindowSize(path), std::nullopt) << "no file yet: the default size";
  ASSERT_TRUE(WriteWindowSize(path, {1280, 720}, log));
  EXPECT_EQ(ReadWindowSize(path), (PixelSize{1280, 720}));
  // This text is one character shorter than the first, so a write that left the old tail in place
  // would not read back as this size.
  ASSERT_TRUE(WriteWindowSize(path, {405, 720}, log));
  EXPECT_EQ(ReadWindowSize(path), (PixelSize{405, 720}));
}

TEST(WindowSizeFile, DamagedContentIsNoSize) {
  TempDir dir;
  const std::string path = dir / "window-size";
  for (const char* text : {"", "540", "540x", "x960", "540x960x2", "-540x960", "0x960", "540x0", "99999x960",
                           "540 x 960", "540x960\n\n", "abc", "540x960 and a great deal more that is not a size"}) {
    // Binary mode keeps the line feeds as given, and the temporary stream closes before the read.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(ReadWindowSize(path), std::nullopt) << '"' << text << '"';
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "540x960";
  EXPECT_EQ(ReadWindowSize(path), (PixelSize{540, 960})) << "the line feed is optional";
}

}  // namespace
}  // namespace ideora
