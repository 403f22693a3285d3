/*
 * Passes each line to the terminal, the file and the capture, each under its own condition, so
 * muting or a higher terminal level affects stderr alone. OpenFile and a file that has reached its
 * limit both go through StartFile, which moves the old file aside and opens an empty one. A null
 * file_ means that no file is open, and Write then skips that step.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace ideora {
namespace {

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (!muted_ && level >= terminalLevel_) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (file_) WriteToFile(level, text);
  if (capturing_) captured_.push_back({level, std::string(text)});
}

std::vector<std::string> Log::CapturedTexts() const {
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& line : captured_) out.push_back(line.text);
  return out;
}

bool Log::OpenFile(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  filePath_ = path;
  return StartFile();
}

bool Log::StartFile() {
  // The rename fails harmlessly when there is no file yet.
  std::rename(filePath_.c_str(), PreviousLogPath(filePath_).c_str());
  file_ = std::fopen(filePath_.c_str(), "w");
  if (!file_) return false;
  // Line by line, so a crash loses nothing that was logged before it.
  std::setvbuf(file_, nullptr, _IOLBF, 0);
  return true;
}

void Log::WriteToFile(LogLevel level, std::string_view text) {
  std::fprintf(file_, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  // Checked after the whole line is written, so no line is split between two files.
  if (std::ftell(file_) < kFileLimit) return;
  std::fclose(file_);
  // If StartFile cannot open a new file, file_ stays null and later lines skip the file.
  file_ = nullptr;
  StartFile();
}

}  // namespace ideora
