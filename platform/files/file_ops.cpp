#include "platform/files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ideora {
namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// Closes on scope exit unless Close() already ran and reported its result.
class FileDescriptor {
 public:
  FileDescriptor(const std::string& path, int flags, mode_t mode = 0) {
    do fd_ = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd_ < 0 && errno == EINTR);
  }
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  bool ok() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // Some file systems report a failed write only here.
  std::error_code Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : LastError();
  }

 private:
  int fd_ = -1;
};

class PosixFileOps final : public FileOps {
 public:
  std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    FileDescriptor file(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!file.ok()) return LastError();
    while (!bytes.empty()) {
      const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return file.Close();
  }

  std::error_code SyncFile(const std::string& path) override { return Sync(path, O_RDONLY); }

  std::error_code SyncFolder(const std::string& folder) override { return Sync(folder, O_RDONLY | O_DIRECTORY); }

  std::error_code Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
  }

  std::error_code Remove(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
  }

  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override { return ReadAllBytes(path); }

 private:
  static std::error_code Sync(const std::string& path, int flags) {
    FileDescriptor file(path, flags);
    if (!file.ok()) return LastError();
    if (::fsync(file.get()) != 0) return LastError();
    return file.Close();
  }
};

}  // namespace

FileOps& RealFileOps() {
  static PosixFileOps ops;
  return ops;
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) {
  FileDescriptor file(path, O_RDONLY);
  if (!file.ok()) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[16384];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

}  // namespace ideora
