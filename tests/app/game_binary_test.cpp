// The game binary as a player or CI starts it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/command_line.h"
#include "game/state/progress_stream.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Runs through the shell, so `args` may hold several options and its own quoted paths. Both output
// streams are dropped: a test that needs the printed text uses RunGameFor.
int RunGame(const std::string& dataDir, const std::string& args) {
  const std::string command = "IDEORA_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy '" IDEORA_GAME_BINARY "' " +
                              args + " >/dev/null 2>&1";
  // std::system hands back a wait status, not the exit code: on Linux an exit with 2 arrives as
  // 512, and WEXITSTATUS makes it 2 again. An end that was not a normal exit gives -1, which no
  // test here expects.
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game with `env` (assignments) in front and keeps what it printed.
Finished RunGameFor(const std::string& dataDir, const std::string& env, const std::string& args) {
  // Going through the `env` program lets `env` carry `-u NAME` to remove a variable as well as
  // assignments, which a plain shell prefix could not do. The error stream is merged in, so line
  // counts on the output cover both streams.
  return RunCommand("env " + env + " IDEORA_DATA_DIR='" + dataDir + "' SDL_AUDIODRIVER=dummy '" IDEORA_GAME_BINARY "' " +
                    args + " 2>&1");
}

// A file that cannot be opened gives an empty vector rather than an error, so it shows up in the
// caller's comparison or size check.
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
  // Equal bytes alone could not tell an untouched file from one rewritten with the same content,
  // so the write time is kept too. The second run lasts 30 frames, so a save during those frames
  // would show as well.
  const auto written = std::filesystem::last_write_time(file);
  ASSERT_EQ(RunGame(data.path(), "--headless --frames 30"), 0);
  EXPECT_EQ(Bytes(file), EncodeProgress(fresh));
  EXPECT_EQ(std::filesystem::last_write_time(file), written);  // read, not rewritten
}

TEST(GameBinary, HeadlessScreenshotIsWritten) {
  TempDir data;
  ASSERT_EQ(RunGame(data.path(), "--headless --frames 5 --size 180x320 --screenshot '" + (data / "shot.png") + "'"), 0);
  const auto png = Bytes(data / "shot.png");
  // Stops the test before the indexing below if the file is missing or too short. A PNG starts
  // with an eight-byte signature whose second to fourth bytes spell PNG.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
}

TEST(CommandLine, OptionsAndTheirErrors) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // Several rows sit on or just past a limit: 8192 is taken as a side and 8193 is not, a step of 1
  // is taken and 1.5 is not, and zero frames are allowed while a zero step is refused.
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
      {{"--help"}, true},
      {{"--version"}, true},
      {{"--verbose", "--headless"}, true},
      {{"--verbose=yes"}, false},
      // Numbers that parse in part, or not at all within range.
      {{"--frames", "1e3"}, false},
      {{"--frames", "10x"}, false},
      {{"--frames", "99999999999999999999"}, false},
      {{"--frames", "0"}, true},
      {{"--dt", "1e-30"}, false},
      {{"--dt", "inf"}, false},
      {{"--dt", "0.0001"}, true},
      {{"--dt", "1"}, true},
      {{"--dt", "1.5"}, false},
      {{"--size", "100x"}, false},
      {{"--size", "x100"}, false},
      {{"--size", "100x100x100"}, false},
      {{"--size", "8192x8192"}, true},
      {{"--size", "8193x100"}, false},
      {{"--size", "-100x100"}, false},
      {{"--size", "99999999999x100"}, false},
  };
  for (const Case& c : cases) {
    // Made anew for each row, so a message left by an earlier refusal cannot count for this one:
    // the text must be filled exactly when parsing fails.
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
  // The flags must stay off when their options are absent; sizeGiven tells whether --size was on
  // the command line at all.
  EXPECT_FALSE(cl->help || cl->version || cl->verbose || cl->sizeGiven);
  const auto all = ParseCommandLine({"--help", "--version", "--verbose", "--size", "900x600"}, error);
  EXPECT_TRUE(all->help && all->version && all->verbose && all->sizeGiven);
  EXPECT_EQ(all->width, 900);
  EXPECT_EQ(all->height, 600);
}

TEST(GameBinary, HelpListsEveryOptionAndVersionNamesIt) {
  TempDir data;
  const Finished help = RunGameFor(data.path(), "", "--help");
  EXPECT_EQ(help.status, 0);
  // Written out by hand, so a new option is only checked once it is added here. Escape and F11 are
  // keys that the help must mention too.
  for (const char* option : {"--scene", "--headless", "--frames", "--dt", "--screenshot", "--size", "--replay",
                             "--verbose", "--help", "--version", "Escape", "F11"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option << " missing from:\n" << help.output;
  const Finished version = RunGameFor(data.path(), "", "--version");
  EXPECT_EQ(version.status, 0);
  // With a start position of 0, rfind can only match at the very beginning, so this is a
  // starts-with test.
  EXPECT_EQ(version.output.rfind("ideora ", 0), 0u) << version.output;
  const Finished bad = RunGameFor(data.path(), "", "--bogus");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--bogus"), std::string::npos) << bad.output;
}

TEST(GameBinary, WithoutADisplayItSaysSoInOneLineAndStops) {
  TempDir data;
  // With all three variables removed, SDL is pointed at neither an X11 nor a Wayland display and
  // no video driver is chosen for it. Leaving out --headless makes the game want a window.
  const Finished run = RunGameFor(data.path(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--frames 600");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  // The single line must also name the option that lets the game run without a display.
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

TEST(GameBinary, InformationGoesToTheLogFileAndVerboseShowsIt) {
  TempDir data;
  // Playing Level 1's solution logs contacts and the goal at the information level.
  const std::string run = "--headless --frames 300 --scene Level1 --replay '" IDEORA_SOURCE_DIR "/assets/solutions/Level1.json'";
  const Finished quiet = RunGameFor(data.path(), "", run);
  ASSERT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output, "") << "nothing went wrong, so the terminal stays quiet";
  const std::string file = data / "ideora.log";
  std::ifstream in(file);
  // Read before the second run, which starts a new log and leaves this one as ideora.log.1.
  const std::string logged{std::istreambuf_iterator<char>(in), {}};
  EXPECT_FALSE(logged.empty());
  const Finished verbose = RunGameFor(data.path(), "", run + " --verbose");
  ASSERT_EQ(verbose.status, 0);
  // The second run's output is compared with the first run's file, so the same replay must log
  // exactly the same lines each time. A time or another varying value in a log line would break
  // this.
  EXPECT_EQ(verbose.output, logged) << "--verbose prints what the file holds";
  EXPECT_TRUE(std::filesystem::exists(data / "ideora.log.1")) << "the run before is kept";
}

// The rows of a PNG's bottom `rows` rows, as RGB bytes; empty when unreadable.
std::vector<std::uint8_t> BottomRows(const std::string& path, int rows) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return {};
  // Converted to three bytes a pixel whatever format the file holds, so the copy below can count
  // on w * 3 bytes a row. The loaded surface is freed before the check, so a failed conversion
  // leaks nothing.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return {};
  std::vector<std::uint8_t> bytes;
  // Rows run from the top down: of a picture 640 high, 40 rows are 600 to 639. `rows` must not
  // exceed the height, or the first row would lie before the pixels.
  for (int y = picture->h - rows; y < picture->h; ++y) {
    // Rows are `pitch` bytes apart, which may be more than w * 3. Only the pixel bytes are copied,
    // so padding cannot make two equal pictures differ.
    const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
    bytes.insert(bytes.end(), row, row + picture->w * 3);
  }
  SDL_FreeSurface(picture);
  return bytes;
}

TEST(GameBinary, TheAdBannerSpeaksTheGamesLanguageAndEnglishForAnyOther) {
  TempDir data;
  // Start taps through to the level grid, where the banner shows.
  const std::string replay = data / "to-grid.json";
  // The temporary stream closes at the end of this statement, so the whole script is on disk
  // before the game reads it. The tap is in screen pixels and fits only the 360x640 size used
  // below.
  std::ofstream(replay) << R"({"events": [
    {"frame": 30, "kind": "fingerDown", "finger": 0, "position": [180, 295], "space": "screen"},
    {"frame": 32, "kind": "fingerUp", "finger": 0, "position": [180, 295], "space": "screen"}]})";
  const auto bannerIn = [&](const std::string& language) {
    const std::string shot = data / ("grid-" + language + ".png");
    const Finished run = RunGameFor(data.path(), "IDEORA_ADS=instant IDEORA_LANG=" + language,
                                    "--headless --frames 90 --size 360x640 --replay '" + replay + "' --screenshot '" +
                                        shot + "'");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda must
    // return the rows.
    EXPECT_EQ(run.status, 0) << run.output;
    return BottomRows(shot, 40);  // inside the banner's strip
  };
  const auto english = bannerIn("en"), japanese = bannerIn("ja"), dutch = bannerIn("nl");
  // BottomRows gives nothing for an unreadable picture; without this check max_element would be
  // dereferenced at the end, and two missing pictures would compare as equal.
  ASSERT_FALSE(english.empty());
  ASSERT_GT(*std::max_element(english.begin(), english.end()), 200) << "the light banner strip shows";
  EXPECT_NE(japanese, english) << "the banner's words are Japanese";
  EXPECT_EQ(dutch, english) << "a language without texts of its own shows the English ones";
}

TEST(GameBinary, AHostileReplayIsRefusedInOneShortLine) {
  TempDir data;
  // `problem` is a piece of the expected message, not all of it. The last one has no closing quote
  // after its four letters, since the name printed may go on longer before it is cut.
  const struct {
    std::string events;
    const char* problem;
  } cases[] = {
      // A world point of 1e37 reached Box2D as infinity and aborted the game.
      {R"({"frame": 1, "kind": "fingerDown", "position": [1e37, 0], "space": "world"})", "lies outside the world"},
      // A replay runs to its last event: this one would have run for ever.
      {R"({"frame": 2147483647, "kind": "keyDown", "key": "d"})", "from 0 to 36000"},
      // Its error once echoed the whole name (a replay under the size limit of one).
      {R"({"frame": 1, "kind": ")" + std::string(8u << 20, 'k') + R"("})", "unknown kind 'kkkk"},
  };
  for (const auto& c : cases) {
    const std::string replay = data / "replay.json";
    std::ofstream(replay) << R"({"events": [)" << c.events << "]}";
    const Finished run = RunGameFor(data.path(), "", "--headless --frames 5 --scene Level1 --replay '" + replay + "'");
    EXPECT_EQ(run.status, 1) << c.problem;
    // Failure messages print only the first 300 characters, so a run that does echo a huge name
    // does not flood the test report.
    EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output.substr(0, 300);
    EXPECT_NE(run.output.find(replay), std::string::npos) << "names the file: " << run.output.substr(0, 300);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output.substr(0, 300);
    // The third case's name alone is 8388608 characters long, so staying under 400 proves that it
    // was shortened.
    EXPECT_LT(run.output.size(), 400u) << run.output.substr(0, 300);
  }
}

TEST(GameBinary, BadOptionsExitWithStatus2) {
  TempDir data;
  EXPECT_EQ(RunGame(data.path(), "--headless --frames"), 2);
  EXPECT_EQ(RunGame(data.path(), "--bogus"), 2);
  // Status 1, not 2: the command line itself is well formed, and the run fails only because there
  // is no such scene.
  EXPECT_EQ(RunGame(data.path(), "--headless --frames 1 --scene NoSuchScene"), 1);
}

}  // namespace
}  // namespace ideora::testing
