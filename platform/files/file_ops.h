#pragma once
// The file operations a safe save and its recovery perform, one virtual each,
// so a test can fail or "crash" any single one of them. Every call stands on
// its own: nothing is kept open between calls.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace ideora {

class FileOps {
 public:
  virtual ~FileOps() = default;

  // Creates or truncates the file and writes all of `bytes` to it.
  virtual std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;
  // Returns once the file's data is on the disk, or with the error that kept it off.
  virtual std::error_code SyncFile(const std::string& path) = 0;
  // Returns once the folder's entries (new names, renames) are on the disk.
  virtual std::error_code SyncFolder(const std::string& folder) = 0;
  // Gives `from` the name `to` in one step, replacing whatever was called `to`.
  virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
  virtual std::error_code Remove(const std::string& path) = 0;
  // False only when the path names nothing; a path that cannot be looked at counts as existing.
  virtual bool Exists(const std::string& path) = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) = 0;
};

// The operating system's files.
FileOps& RealFileOps();

// The whole content of a file, or nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);

}  // namespace ideora
