#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace ideora {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// A name no other writer uses: this process's id and a count, retried past
// names that a run cut short left behind.
int CreateFresh(const std::string& path, std::string& fresh) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fresh = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    int fd;
    do fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

std::error_code ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string fresh;
  const int fd = CreateFresh(path, fresh);
  if (fd < 0) return LastError();
  std::error_code error = WriteAll(fd, bytes);
  // Synced before the rename, so a power cut cannot leave an empty file
  // where the old one was.
  if (!error && ::fsync(fd) != 0) error = LastError();
  // Some file systems report a failed write only at the close.
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && std::rename(fresh.c_str(), path.c_str()) != 0) error = LastError();
  if (error) ::unlink(fresh.c_str());
  return error;
}

}  // namespace ideora
