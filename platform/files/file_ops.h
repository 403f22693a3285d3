#pragma once
// The file operations a safe save and its recovery perform, one virtual each,
// so a test can fail or "crash" any single one of them. Every call stands on
// its own: nothing is kept open between calls.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace ideora {

// Released when destroyed.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

class FileOps {
 public:
  virtual ~FileOps() = default;

  // Creates the file, which must not exist yet (anything at `path`, a link
  // above all, fails with file_exists), and writes all of `bytes` to it.
  virtual std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  // Returns once the file's data is on the disk, or with the error that kept it off.
  virtual std::error_code SyncFile(const std::string& path) = 0;
  // Returns once the folder's entries (new names, renames) are on the disk.
  virtual std::error_code SyncFolder(const std::string& folder) = 0;
  // Gives `from` the name `to` in one step, replacing whatever was called `to`.
  virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
  // Gives the file `from` the second name `to` (nothing may be called `to`
  // yet), leaving `from` as it is; a copy where the file system has no hard links.
  virtual std::error_code Link(const std::string& from, const std::string& to) = 0;
  virtual std::error_code Remove(const std::string& path) = 0;
  // False only when the path names nothing; a path that cannot be looked at counts as existing.
  virtual bool Exists(const std::string& path) = 0;
  // True when the path itself (not where a link leads) is a folder.
  virtual bool IsFolder(const std::string& path) = 0;
  // The names in `folder` (no "." or ".."), in no particular order; none when it cannot be listed.
  virtual std::vector<std::string> List(const std::string& folder) = 0;
  // Holds the folder for this process until the lock is destroyed, or says
  // why not: resource_unavailable_try_again when another holder has it.
  virtual std::unique_ptr<FolderLock> LockFolder(const std::string& folder, std::error_code& error) = 0;
  // Nothing when `folder` is a folder the game may create files in; else why not.
  virtual std::error_code CheckFolder(const std::string& folder) = 0;
  // The regular file a symbolic link at `path` leads to, so a save can write
  // through the link; `path` itself when it is no link or leads to anything
  // else (a device, a pipe, nothing at all).
  virtual std::string ResolveLinks(const std::string& path) = 0;
  // The content of a regular file of at most `limit` bytes. Anything else
  // (a folder, a pipe, a device, a larger file) is refused before a byte is
  // read, with the reason in `why`.
  virtual std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path, std::size_t limit,
                                                           std::string& why) = 0;
};

// The operating system's files.
FileOps& RealFileOps();

// The one way the game reads a file: the content of a regular file of at
// most `limit` bytes. Anything else (a folder, a pipe, a device, a larger
// file) is refused before a byte is read, with the reason in `why`. Opening
// never blocks, so a pipe planted at the name cannot hang the game.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::string& path, std::size_t limit,
                                                         std::string& why);
// The first `count` bytes (fewer when the file is shorter) of a regular file
// of at most `limit` bytes, refused as above.
std::optional<std::vector<std::uint8_t>> ReadRegularFileStart(const std::string& path, std::size_t count,
                                                              std::size_t limit, std::string& why);
// The same as text.
std::optional<std::string> ReadRegularTextFile(const std::string& path, std::size_t limit, std::string& why);

// For tools and tests, which read what they made: any size, no reason given.
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

}  // namespace ideora
