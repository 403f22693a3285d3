#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::optional<std::uint64_t> StatFreeSpace(int fd) {
  struct statvfs info {};
  if (::fstatvfs(fd, &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

int CreateNew(const std::string& path) {
  int fd = -1;
  do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// The game writing a log holds a lock on it for as long as it is open.
bool HeldByAnotherLog(const std::string& path) {
  int fd = -1;
  do fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool WriteAll(int fd, const std::string& line) {
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t written = ::write(fd, line.data() + done, line.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

Log::~Log() { CloseFile(); }

void Log::Write(LogLevel level, std::string_view text) {
  if (!muted_ && level >= terminalLevel_) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (file_ >= 0) WriteToFile(level, text);
  if (capturing_) captured_.push_back({level, std::string(text)});
}

std::vector<std::string> Log::CapturedTexts() const {
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& line : captured_) out.push_back(line.text);
  return out;
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  filePath_ = path;
  if (HeldByAnotherLog(path)) {
    // Info: the player hears of the second game once, from the progress store.
    Write(LogLevel::Info, "Another game is writing the log file " + path + "; this one logs to the terminal only");
    return true;
  }
  return StartFile();
}

void Log::CloseFile() {
  if (file_ >= 0) ::close(file_);
  file_ = -1;
}

bool Log::StartFile() {
  // The rename fails harmlessly when there is no file yet. Whatever it could
  // not move (a folder at the previous name keeps it in place) is removed if
  // it can be; the file is then made new, so nothing planted is written through.
  std::rename(filePath_.c_str(), PreviousLogPath(filePath_).c_str());
  file_ = CreateNew(filePath_);
  if (file_ < 0 && errno == EEXIST && ::unlink(filePath_.c_str()) == 0) file_ = CreateNew(filePath_);
  if (file_ < 0) return false;
  (void)::flock(file_, LOCK_EX | LOCK_NB);  // without it, a second game would only rotate this file away
  fileBytes_ = 0;
  (void)RoomLeft();  // a full disk is said in the file, and the game plays on
  return true;
}

bool Log::RoomLeft() {
  sinceCheck_ = 0;
  const auto free = freeSpace_ ? freeSpace_(file_) : StatFreeSpace(file_);
  if (!free || *free >= kKeepFree) return true;
  StopFile("the disk holding it is nearly full (" + std::to_string(*free) +
           " bytes free): the log stops here so that the progress can still be saved");
  return false;
}

void Log::StopFile(const std::string& why) {
  const std::string text = "The log file " + filePath_ + " ends here: " + why;
  (void)WriteAll(file_, std::string(Prefix(LogLevel::Warning)) + text + "\n");
  CloseFile();
  Write(LogLevel::Warning, text);  // the terminal and the capture still hear of it
}

void Log::WriteToFile(LogLevel level, std::string_view text) {
  std::string line = Prefix(level);
  line.append(text).push_back('\n');
  // One write a line, so a crash loses nothing that was logged before it.
  if (!WriteAll(file_, line)) {
    StopFile(std::string("writing failed (") + std::strerror(errno) + ")");
    return;
  }
  fileBytes_ += static_cast<long>(line.size());
  sinceCheck_ += static_cast<long>(line.size());
  if (fileBytes_ >= kFileLimit) {
    CloseFile();
    StartFile();
  } else if (sinceCheck_ >= kFreeSpaceCheckBytes) {
    RoomLeft();
  }
}

}  // namespace ideora
