#include "platform/files/atomic_file.h"

#include <filesystem>

namespace ideora {
namespace {

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool Fail(Log& log, const std::string& what, std::error_code error) {
  log.Error(what + ": " + error.message());
  return false;
}

}  // namespace

std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

std::string BackupPath(const std::string& path) { return path + ".bak"; }

bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log) {
  const std::string temporary = TemporaryPath(path);
  const std::string backup = BackupPath(path);
  // A half-written temporary file is worthless; removing it may fail as well.
  const auto discardTemporary = [&] { (void)files.Remove(temporary); };

  if (const auto error = files.WriteFile(temporary, bytes)) {
    discardTemporary();
    return Fail(log, "Could not write " + temporary + ", " + path + " is unchanged", error);
  }
  if (const auto error = files.SyncFile(temporary)) {
    discardTemporary();
    return Fail(log, "Could not flush " + temporary + " to disk, " + path + " is unchanged", error);
  }
  const bool hadPrevious = files.Exists(path);
  if (hadPrevious) {
    if (const auto error = files.Rename(path, backup)) {
      discardTemporary();
      return Fail(log, "Could not keep " + path + " as " + backup + ", " + path + " is unchanged", error);
    }
  }
  if (const auto error = files.Rename(temporary, path)) {
    discardTemporary();
    const bool restored = !hadPrevious || !files.Rename(backup, path);
    return Fail(log,
                "Could not rename " + temporary + " to " + path +
                    (restored ? ", " + path + " is unchanged" : "; the previous file is " + backup),
                error);
  }
  if (const auto error = files.SyncFolder(FolderOf(path))) {
    return Fail(log, "Could not flush the folder of " + path + " to disk; the new file may not survive a power cut",
                error);
  }
  return true;
}

}  // namespace ideora
