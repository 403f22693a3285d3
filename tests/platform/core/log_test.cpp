/*
 * Checks how a Log spreads lines over the terminal, a file and a capture in memory. The terminal
 * level filters the terminal alone; file and capture keep every line. Opening a file moves an
 * existing one to the previous-log path, and a long run does the same when the file reaches its
 * limit. Files are read while the log is still open, so a line must reach its file as soon as it
 * is logged.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_dir.h"

namespace ideora {
namespace {

using ideora::testing::TempDir;

std::string Contents(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the terminal shows for one line of each level.
std::string TerminalShows(LogLevel terminalLevel) {
  Log log;
  log.SetTerminalLevel(terminalLevel);
  ::testing::internal::CaptureStderr();
  log.Info("contact Ball Cup");
  log.Warning("Sound is off");
  log.Error("scene broken");
  return ::testing::internal::GetCapturedStderr();
}

TEST(Log, TheTerminalShowsLinesFromItsLevelUp) {
  EXPECT_EQ(TerminalShows(LogLevel::Info), "contact Ball Cup\nwarning: Sound is off\nerror: scene broken\n");
  EXPECT_EQ(TerminalShows(LogLevel::Warning), "warning: Sound is off\nerror: scene broken\n");
  EXPECT_EQ(TerminalShows(LogLevel::Error), "error: scene broken\n");
}

TEST(Log, TheFileAndTheCaptureKeepEveryLine) {
  TempDir dir;
  Log log;
  log.SetTerminalLevel(LogLevel::Error);
  log.MuteStderr(true);
  ASSERT_TRUE(log.OpenFile(dir / "ideora.log"));
  log.StartCapture();
  log.Info("contact Ball Cup");
  log.Warning("Sound is off");
  EXPECT_EQ(Contents(dir / "ideora.log"), "contact Ball Cup\nwarning: Sound is off\n");
  EXPECT_EQ(log.Captured(), (std::vector<LogLine>{{LogLevel::Info, "contact Ball Cup"}, {LogLevel::Warning, "Sound is off"}}));
}

TEST(Log, FilesKeepTheLastTwoRuns) {
  TempDir dir;
  const std::string path = dir / "ideora.log";
  for (const char* run : {"first run", "second run", "third run"}) {
    // Each run's log is destroyed before the next opens the path. The third OpenFile moves the
    // second run aside, over the first.
    Log log;
    log.MuteStderr(true);
    ASSERT_TRUE(log.OpenFile(path));
    log.Info(run);
  }
  EXPECT_EQ(Contents(path), "third run\n");
  EXPECT_EQ(Contents(Log::PreviousLogPath(path)), "second run\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST(Log, ALongRunMovesOnInsteadOfGrowing) {
  TempDir dir;
  const std::string path = dir / "ideora.log";
  Log log;
  log.MuteStderr(true);
  ASSERT_TRUE(log.OpenFile(path));
  const std::string line(1000, 'x');
  // Each line takes 1001 bytes with its newline, and three times the limit fills the file more
  // than once.
  for (long written = 0; written < 3 * Log::kFileLimit; written += static_cast<long>(line.size()) + 1) log.Info(line);
  log.Info("last");
  EXPECT_LE(std::filesystem::file_size(path), static_cast<std::uintmax_t>(Log::kFileLimit));
  // The previous file may exceed the limit by one line, the one that crossed it.
  EXPECT_LE(std::filesystem::file_size(Log::PreviousLogPath(path)), static_cast<std::uintmax_t>(Log::kFileLimit) + line.size() + 1);
  const std::string current = Contents(path);
  EXPECT_EQ(current.substr(current.size() - 5), "last\n");
}

TEST(Log, AFileThatCannotBeOpenedIsReportedAndLinesGoOn) {
  TempDir dir;
  Log log;
  log.MuteStderr(true);
  EXPECT_FALSE(log.OpenFile(dir / "no-such-folder/ideora.log"));
  log.StartCapture();
  log.Info("still logged");
  EXPECT_EQ(log.CapturedTexts(), std::vector<std::string>{"still logged"});
}

}  // namespace
}  // namespace ideora
