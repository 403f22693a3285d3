#pragma once
// The engine log: plain strings at three levels. Each line goes to the
// terminal (stderr) when it is at least the terminal's level, to the log file
// when one is open, and to any capture a test installs, so tests can assert
// on what the game logged.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ideora {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
 public:
  // A file holds at most this many bytes before it becomes the previous one.
  static constexpr long kFileLimit = 1 << 20;
  // The log stops writing its file while less than this is free on its disk,
  // so that it never takes the space the progress save (a few kilobytes)
  // needs. Free space is looked at when the file opens and after every
  // kFreeSpaceCheckBytes written, well within this margin.
  static constexpr std::uint64_t kKeepFree = 1 << 20;
  static constexpr long kFreeSpaceCheckBytes = 16 << 10;
  // Bytes free for the file open now; nothing when that cannot be told.
  using FreeSpace = std::function<std::optional<std::uint64_t>(int fd)>;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Keeps every line from now on in memory (terminal output goes on unless muted).
  void StartCapture() { capturing_ = true; captured_.clear(); }
  const std::vector<LogLine>& Captured() const { return captured_; }
  std::vector<std::string> CapturedTexts() const;
  void MuteStderr(bool mute) { muted_ = mute; }
  // Lines below `level` stay off the terminal (they still reach the file
  // and the capture). Every line by default.
  void SetTerminalLevel(LogLevel level) { terminalLevel_ = level; }

  // Every line from now on also goes to `path`, started afresh; the file's
  // previous content becomes PreviousLogPath(path), so the last two runs are
  // kept, and a run that outgrows kFileLimit moves on the same way. The file
  // is always created new: whatever else sits at the name (a link, a pipe)
  // is moved or removed, never written through. False (and nothing written)
  // when the file cannot be created. A failed write, or a disk with less than
  // kKeepFree left, ends the file with one line saying why. While another
  // game writes to `path`, its file is left alone and this log keeps to the
  // terminal and the capture, which it says once.
  bool OpenFile(const std::string& path);
  // For tests: where the file's free space is looked up (statvfs by default).
  void SetFreeSpace(FreeSpace freeSpace) { freeSpace_ = std::move(freeSpace); }
  static std::string PreviousLogPath(const std::string& path) { return path + ".1"; }

 private:
  bool StartFile();
  void WriteToFile(LogLevel level, std::string_view text);
  bool RoomLeft();
  void StopFile(const std::string& why);
  void CloseFile();

  bool capturing_ = false;
  bool muted_ = false;
  LogLevel terminalLevel_ = LogLevel::Info;
  std::vector<LogLine> captured_;
  std::string filePath_;
  int file_ = -1;
  long fileBytes_ = 0;
  long sinceCheck_ = 0;
  FreeSpace freeSpace_;
};

}  // namespace ideora
