#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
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

// What sits at the log's names must not be written through: the file is made
// new, the planted thing moved to the previous run's name or removed.
TEST(Log, TheFileIsAlwaysMadeNewWhateverIsPlantedAtItsNames) {
  TempDir outside;
  const std::string victim = outside / "victim";
  std::ofstream(victim) << "keep me";
  const struct {
    const char* name;
    std::function<void(const std::string&)> plant;
  } kCases[] = {
      {"a link at the log", [&](const std::string& log) { std::filesystem::create_symlink(victim, log); }},
      {"a link at the previous log",
       [&](const std::string& log) { std::filesystem::create_symlink(victim, Log::PreviousLogPath(log)); }},
      {"a pipe at the log", [](const std::string& log) { ASSERT_EQ(mkfifo(log.c_str(), 0600), 0); }},
      {"a folder at the previous log, a link at the log",
       [&](const std::string& log) {
         std::filesystem::create_directory(Log::PreviousLogPath(log));
         std::filesystem::create_symlink(victim, log);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "ideora.log";
    c.plant(path);
    Log log;
    log.MuteStderr(true);
    ASSERT_TRUE(log.OpenFile(path));
    log.Info("a line");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(Contents(path), "a line\n");
    EXPECT_EQ(Contents(victim), "keep me");
  }
}

TEST(Log, ASecondGameLeavesTheFirstGamesFileAloneAndSaysSoOnce) {
  TempDir dir;
  const std::string path = dir / "ideora.log";
  {
    Log older;
    older.MuteStderr(true);
    ASSERT_TRUE(older.OpenFile(path));
    older.Info("the run before");
  }
  Log first;
  first.MuteStderr(true);
  ASSERT_TRUE(first.OpenFile(path));
  first.Info("first game");

  Log second;
  second.MuteStderr(true);
  second.StartCapture();
  EXPECT_TRUE(second.OpenFile(path));
  second.Info("second game");
  first.Info("first game goes on");
  EXPECT_EQ(Contents(path), "first game\nfirst game goes on\n");
  EXPECT_EQ(Contents(Log::PreviousLogPath(path)), "the run before\n");
  ASSERT_EQ(second.Captured().size(), 2u);
  EXPECT_NE(second.Captured()[0].text.find("Another game"), std::string::npos);
}

// Free space as a test sets it; the real disk is never filled.
struct FakeDisk {
  std::uint64_t free = 100 << 20;
  Log::FreeSpace probe() {
    return [this](int) { return std::optional<std::uint64_t>(free); };
  }
};

TEST(Log, ANearlyFullDiskEndsTheFileWithOneLineAndLeavesTheRestForTheSave) {
  TempDir dir;
  const std::string path = dir / "ideora.log";
  FakeDisk disk;
  Log log;
  log.MuteStderr(true);
  log.SetFreeSpace(disk.probe());
  ASSERT_TRUE(log.OpenFile(path));
  log.StartCapture();
  const std::string line(99, 'x');
  log.Info(line);
  disk.free = Log::kKeepFree - 1;
  // Within the bytes between two looks the file may still grow; after them it stops.
  for (long written = 0; written < 2 * Log::kFreeSpaceCheckBytes; written += 100) log.Info(line);
  const auto size = std::filesystem::file_size(path);
  EXPECT_LE(size, static_cast<std::uintmax_t>(Log::kFreeSpaceCheckBytes + 400));
  for (int i = 0; i < 1000; ++i) log.Info(line);
  EXPECT_EQ(std::filesystem::file_size(path), size) << "nothing more reaches the file";

  const std::string content = Contents(path);
  EXPECT_NE(content.find("nearly full"), std::string::npos);
  EXPECT_EQ(content.find("nearly full"), content.rfind("nearly full")) << "said once";
  int warnings = 0;
  for (const LogLine& logged : log.Captured()) warnings += logged.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1) << "the terminal hears of it too, once";
  EXPECT_EQ(log.Captured().back().text, line) << "lines still reach the terminal and the capture";
}

TEST(Log, AFileOpenedOnANearlyFullDiskHoldsOnlyWhy) {
  TempDir dir;
  const std::string path = dir / "ideora.log";
  FakeDisk disk;
  disk.free = 4096;
  Log log;
  log.MuteStderr(true);
  log.SetFreeSpace(disk.probe());
  EXPECT_TRUE(log.OpenFile(path));
  log.Info("not written");
  EXPECT_EQ(Contents(path).find("not written"), std::string::npos);
  EXPECT_NE(Contents(path).find("4096 bytes free"), std::string::npos);
}

}  // namespace
}  // namespace ideora
