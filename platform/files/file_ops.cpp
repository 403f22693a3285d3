/*
 * Implements file access on POSIX calls, reporting failures as error codes or a reason string
 * rather than by throwing them. Reads of every kind end in ReadRegular, which opens, inspects and
 * then reads one descriptor; new files are made by WriteNew, which refuses a name already in use.
 * PosixFileOps puts these behind the FileOps interface that SaveAtomically drives, and RealFileOps
 * hands out its one shared instance. A folder lock lasts as long as the HeldFolder object that
 * owns its descriptor.
 */
#include "platform/files/file_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

#ifdef __EMSCRIPTEN__
#include "platform/files/browser_storage.h"
#endif

namespace ideora {
namespace {

// Call it right after the failing call, since a later one may overwrite errno.
std::error_code LastError() { return {errno, std::system_category()}; }

// Closes on scope exit unless Close() already ran and reported its result.
class FileDescriptor {
 public:
  FileDescriptor(const std::string& path, int flags, mode_t mode = 0) {
    // A signal can interrupt the open before it finishes; that is no failure, so it is tried
    // again.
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
    // Cleared before closing, so the destructor does not close the same number again, by then
    // perhaps another file's.
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : LastError();
  }

 private:
  int fd_ = -1;
};

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // write may take less than it was given: if 4 of 10 bytes went out, the next round offers the
    // other 6.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return {};
}

// Created here and now: a link, a pipe or a file planted at the name makes
// the open fail rather than be written through.
std::error_code WriteNew(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileDescriptor file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (!file.ok()) return LastError();
  // On failure the partly written file stays on disk; SaveAtomically removes its temporary one
  // itself.
  if (const auto error = WriteAll(file.get(), bytes)) return error;
  return file.Close();
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// A pipe would block the open and a device may never end, so the file is
// opened without waiting and looked at before anything is read. Reads the
// first `keep` bytes, or all of them.
std::optional<std::vector<std::uint8_t>> ReadRegular(const std::string& path, std::size_t limit, std::size_t keep,
                                                     std::string& why) {
  FileDescriptor file(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (!file.ok()) {
    why = LastError().message();
    return std::nullopt;
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the file checked is the one read even if the name
  // changes hands in between.
  if (::fstat(file.get(), &info) != 0) {
    why = LastError().message();
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    why = std::string("it is ") + KindOf(info.st_mode);
    return std::nullopt;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // The limit holds for the whole file even when only its start is wanted: with keep 16 and limit
  // 1000, a file of 2000 bytes is refused.
  if (size > limit) {
    why = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " allowed";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::min(static_cast<std::size_t>(size), keep));
  std::uint8_t chunk[16384];
  while (bytes.size() < keep) {
    // With keep at 20000, a first full read takes 16384 bytes and the next asks for only 3616.
    const ssize_t got = ::read(file.get(), chunk, std::min(sizeof chunk, keep - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      why = LastError().message();
      return std::nullopt;
    }
    if (got == 0) return bytes;
    // Subtracting keeps this from overflowing when limit is the largest size_t; bytes.size() never
    // exceeds limit, because this check runs before each insert.
    if (static_cast<std::size_t>(got) > limit - bytes.size()) {  // it grew while being read
      why = "it grew past the " + std::to_string(limit) + " bytes allowed while being read";
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit,
                                                         std::string& why) {
  // The largest keep means no cut, so the loop runs until the end of the file.
  return ReadRegular(path, limit, std::numeric_limits<std::size_t>::max(), why);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFileStart(const std::string& path, std::size_t count,
                                                              std::size_t limit, std::string& why) {
  return ReadRegular(path, limit, count, why);
}

namespace {

class HeldFolder final : public FolderLock {
 public:
  explicit HeldFolder(int fd) : fd_(fd) {}
  ~HeldFolder() override { ::close(fd_); }  // closing the last descriptor releases the lock
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

 private:
  int fd_;
};

class PosixFileOps final : public FileOps {
 public:
  std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    return WriteNew(path, bytes);
  }

  // A read-only descriptor is enough: fsync flushes the file's data, whichever descriptor wrote
  // it.
  std::error_code SyncFile(const std::string& path) override { return Sync(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK); }

  std::error_code SyncFolder(const std::string& folder) override {
    const std::error_code error = Sync(folder, O_RDONLY | O_DIRECTORY);
#ifdef __EMSCRIPTEN__
    if (!error) FlushBrowserStorage();  // the page's disk is its IndexedDB
#endif
    return error;
  }

  std::error_code Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
  }

  std::error_code Link(const std::string& from, const std::string& to) override {
    if (::link(from.c_str(), to.c_str()) == 0) return {};
    // Only these codes lead to a copy instead of a link. Others go back as they are, and
    // SaveAtomically takes a missing file to mean there is nothing to back up.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EMLINK) return LastError();
    // FAT and some network file systems have no hard links.
    std::string why;
    const auto bytes = ReadRegularFile(from, std::numeric_limits<std::size_t>::max(), why);
    if (!bytes) return std::make_error_code(std::errc::io_error);
    return WriteNew(to, *bytes);
  }

  std::error_code Remove(const std::string& path) override {
    // Removes a symbolic link itself, not what it points to.
    return ::unlink(path.c_str()) == 0 ? std::error_code() : LastError();
  }

  bool Exists(const std::string& path) override {
    struct stat info {};
    // Only ENOENT counts as absent. If the lookup is refused, say for lack of permission, the file
    // is taken to exist, so a save attempts the backup rather than skipping it.
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
  }

  bool IsFolder(const std::string& path) override {
    struct stat info {};
    // lstat does not follow links, so a link to a folder is not a folder here.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }

  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    std::error_code error;
    // An error ends the walk without throwing: a folder that cannot be opened gives an empty list,
    // one that fails midway the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      names.push_back(it->path().filename().string());
    }
    return names;
  }

  // flock, not fcntl: two stores in one process exclude each other too, and a
  // folder's own descriptor takes it, so no lock file can be planted or left.
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder, std::error_code& error) override {
    int fd = -1;
    do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      error = LastError();
      return nullptr;
    }
    int locked = -1;
    // LOCK_NB returns at once when another holder has the lock, which the caller sees as
    // resource_unavailable_try_again.
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
      // Taken before the close below, which may change errno.
      error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : LastError();
      ::close(fd);
      return nullptr;
    }
    error = {};
    return std::make_unique<HeldFolder>(fd);
  }

  std::error_code CheckFolder(const std::string& folder) override {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return LastError();
    if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
    // Creating or renaming entries in a folder needs both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return LastError();
    return {};
  }

  std::string ResolveLinks(const std::string& path) override {
    struct stat info {};
    // Only a link that leads to an existing regular file is resolved; a plain path, a dangling
    // link or a link to a folder comes back unchanged.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) return path;
    if (::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) return path;
    return resolved;
  }

  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path, std::size_t limit,
                                                   std::string& why) override {
    return ReadRegularFile(path, limit, why);
  }

 private:
  static std::error_code Sync(const std::string& path, int flags) {
    FileDescriptor file(path, flags);
    if (!file.ok()) return LastError();
    // The error is read before the destructor closes the descriptor, so errno is still the one
    // fsync set.
    if (::fsync(file.get()) != 0) return LastError();
    return file.Close();
  }
};

}  // namespace

FileOps& RealFileOps() {
  static PosixFileOps ops;
  return ops;
}

std::optional<std::string> ReadRegularTextFile(const std::string& path, std::size_t limit, std::string& why) {
  auto bytes = ReadRegularFile(path, limit, why);
  if (!bytes) return std::nullopt;
  // Bytes are taken over unchanged, with no check of the encoding; an empty file gives an empty
  // string, not nullopt.
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path) {
  // The reason is dropped, so a missing file and an unreadable one look the same to the caller.
  std::string ignored;
  return ReadRegularFile(path, std::numeric_limits<std::size_t>::max(), ignored);
}

}  // namespace ideora
