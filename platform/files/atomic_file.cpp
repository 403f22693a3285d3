/*
 * Replaces a file by completing a temporary file beside it and renaming that over it.
 * SaveAtomically works in a fixed order: resolve links, renew the backup, write, sync, rename,
 * sync the folder. The first error that matters ends the save through Fail, which logs it with the
 * system's message and returns false.
 */
#include "platform/files/atomic_file.h"

#include <filesystem>

namespace ideora {
namespace {

bool Fail(Log& log, const std::string& what, std::error_code error) {
  log.Error(what + ": " + error.message());
  return false;
}

bool IsMissing(std::error_code error) { return error == std::errc::no_such_file_or_directory; }

}  // namespace

std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

std::string BackupPath(const std::string& path) { return path + ".bak"; }

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log) {
  const std::string file = files.ResolveLinks(path);
  // Both names come from the resolved path, so the rename stays within the real file's folder,
  // even when a link elsewhere led to it.
  const std::string temporary = TemporaryPath(file);
  const std::string backup = BackupPath(file);
  // A half-written temporary file is worthless; removing it may fail as well.
  const auto discardTemporary = [&] { (void)files.Remove(temporary); };

  // The backup comes first: once the new bytes are complete, nothing stands
  // between them and the rename that puts them in place.
  if (files.Exists(file)) {
    // Link needs a free name, so the old backup goes first; having none yet is no error.
    std::error_code error = files.Remove(backup);
    if (IsMissing(error)) error = {};
    if (!error) error = files.Link(file, backup);
    // Still missing at this point means the file vanished after Exists saw it: there is nothing
    // left to back up, and the save goes on.
    if (error && !IsMissing(error)) {
      return Fail(log, "Could not keep " + file + " as " + backup + ", " + file + " is unchanged", error);
    }
  }
  if (const auto error = files.WriteFile(temporary, bytes)) {
    discardTemporary();
    return Fail(log, "Could not write " + temporary + ", " + file + " is unchanged", error);
  }
  // The data must be on the disk before the rename, or a power cut could leave the new name on
  // incomplete content.
  if (const auto error = files.SyncFile(temporary)) {
    discardTemporary();
    return Fail(log, "Could not flush " + temporary + " to disk, " + file + " is unchanged", error);
  }
  if (const auto error = files.Rename(temporary, file)) {
    discardTemporary();
    return Fail(log, "Could not rename " + temporary + " to " + file + ", " + file + " is unchanged", error);
  }
  // The rename has already happened, so false here comes with the new content in place and no
  // temporary file to discard.
  if (const auto error = files.SyncFolder(FolderOf(file))) {
    return Fail(log, "Could not flush the folder of " + file + " to disk; the new file may not survive a power cut",
                error);
  }
  return true;
}

}  // namespace ideora
