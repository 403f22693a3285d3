#pragma once
// The engine log: plain strings at two levels. Lines go to stderr and to any
// capture a test installs, so tests can assert on what the game logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ideora {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

class Log {
 public:
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Keeps every line from now on in memory (stderr output goes on unless muted).
  void StartCapture() { capturing_ = true; captured_.clear(); }
  const std::vector<LogLine>& Captured() const { return captured_; }
  std::vector<std::string> CapturedTexts() const;
  void MuteStderr(bool mute) { muted_ = mute; }

 private:
  bool capturing_ = false;
  bool muted_ = false;
  std::vector<LogLine> captured_;
};

}  // namespace ideora
