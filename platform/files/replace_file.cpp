#include "platform/files/replace_file.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_ops.h"

namespace ideora {

std::error_code ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileOps& files = RealFileOps();
  std::string fresh;
  std::error_code error;
  // A name no other writer uses, retried past one a run cut short left behind.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fresh = NewTemporaryPath(path);
    error = files.WriteFile(fresh, bytes);
    if (error != std::errc::file_exists) break;
  }
  if (error) {
    if (error != std::errc::file_exists) files.Remove(fresh);
    return error;
  }
  // Synced before the rename, so a power cut cannot leave an empty file
  // where the old one was.
  error = files.SyncFile(fresh);
  if (!error) error = files.Rename(fresh, path);
  if (error) files.Remove(fresh);
  return error;
}

}  // namespace ideora
