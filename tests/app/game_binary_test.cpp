// The game binary as a player or CI starts it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/command_line.h"
#include "game/state/progress_stream.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

int RunGame(const std::string& dataDir, const std::string& args) {
  const std::string command = "IDEORA_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy '" IDEORA_GAME_BINARY "' " +
                              args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GameBinary, FirstRunWritesTheFreshProgressFileAndTheNextReadsItUnchanged) {
  TempDir data;
  ASSERT_EQ(RunGame(data.path(), "--headless --frames 1"), 0);
  const std::string file = data / "IdeoraData.data";
  const std::vector<std::int32_t> fresh(120, -2);
  EXPECT_EQ(Bytes(file), EncodeProgress(fresh));
  const auto written = std::filesystem::last_write_time(file);
  ASSERT_EQ(RunGame(data.path(), "--headless --frames 30"), 0);
  EXPECT_EQ(Bytes(file), EncodeProgress(fresh));
  EXPECT_EQ(std::filesystem::last_write_time(file), written);  // read, not rewritten
}

TEST(GameBinary, HeadlessScreenshotIsWritten) {
  TempDir data;
  ASSERT_EQ(RunGame(data.path(), "--headless --frames 5 --size 180x320 --screenshot '" + (data / "shot.png") + "'"), 0);
  const auto png = Bytes(data / "shot.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
}

TEST(CommandLine, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{}, true},
      {{"--scene", "Level3", "--headless", "--frames", "10", "--dt", "0.02"}, true},
      {{"--size", "360x640"}, true},
      {{"--frames"}, false},
      {{"--frames", "ten"}, false},
      {{"--frames", "-1"}, false},
      {{"--dt", "0"}, false},
      {{"--dt", "nan"}, false},
      {{"--size", "0x10"}, false},
      {{"--fullscreen"}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseCommandLine(c.args, error);
    EXPECT_EQ(parsed.has_value(), c.ok) << ::testing::PrintToString(c.args);
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
  std::string error;
  const auto cl = ParseCommandLine({"--scene", "Level3", "--headless", "--frames", "10", "--dt", "0.02"}, error);
  EXPECT_EQ(cl->scene, "Level3");
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 10);
  EXPECT_FLOAT_EQ(*cl->dt, 0.02f);
}

TEST(GameBinary, BadOptionsExitWithStatus2) {
  TempDir data;
  EXPECT_EQ(RunGame(data.path(), "--headless --frames"), 2);
  EXPECT_EQ(RunGame(data.path(), "--bogus"), 2);
  EXPECT_EQ(RunGame(data.path(), "--headless --frames 1 --scene NoSuchScene"), 1);
}

}  // namespace
}  // namespace ideora::testing
