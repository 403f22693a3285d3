/*
 * Replaces a file's content by way of a temporary file beside it. SaveAtomically resolves links
 * first and uses the resolved path from then on: back up, write, sync, rename, sync the folder, in
 * that order, each step run only if the one before did not fail. Disk access goes through the
 * FileOps passed in, while temporary names come straight from the clock, the process id and a
 * counter. TemporaryPaths finds the files an interrupted save left behind.
 */
#include "platform/files/atomic_file.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace ideora {
namespace {

bool Fail(Log& log, const std::string& what, std::error_code error) {
  log.Error(what + ": " + error.message());
  return false;
}

bool IsMissing(std::error_code error) { return error == std::errc::no_such_file_or_directory; }

}  // namespace

std::string NewTemporaryPath(const std::string& file) {
  // Atomic, so two threads that read the same nanosecond still get different names.
  static std::atomic<unsigned> count{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const auto nanoseconds =
      static_cast<unsigned long long>(now.tv_sec) * 1000000000ull + static_cast<unsigned long long>(now.tv_nsec);
  // The longest suffix is 5 + 20 + 1 + 20 + 1 + 10 = 57 characters, which fits with its
  // terminator.
  char name[96];
  std::snprintf(name, sizeof name, ".tmp-%020llu-%ld-%u", nanoseconds, static_cast<long>(::getpid()), ++count);
  return file + name;
}

std::vector<std::string> TemporaryPaths(const std::string& file, FileOps& files) {
  const std::string folder = FolderOf(file);
  const std::string prefix = std::filesystem::path(file).filename().string() + ".tmp";
  std::vector<std::string> names;
  for (const std::string& name : files.List(folder)) {
    if (name == prefix || name.starts_with(prefix + "-")) names.push_back(name);
  }
  // A string sorts after its own prefix, so in descending order the bare "save.data.tmp" comes
  // last.
  std::sort(names.begin(), names.end(), std::greater<>());
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back((std::filesystem::path(folder) / name).string());
  return paths;
}

std::string BackupPath(const std::string& file, FileOps& files) {
  for (const char* suffix : {".bak", ".bak-2", ".bak-3"}) {
    const std::string backup = file + suffix;
    // A name where nothing exists yet is as good as one holding an old backup.
    if (!files.IsFolder(backup)) return backup;
  }
  return "";
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log) {
  const std::string file = files.ResolveLinks(path);
  const std::string backup = BackupPath(file, files);
  std::string temporary;
  // A half-written temporary file is worthless; removing it may fail as well.
  const auto discardTemporary = [&] { (void)files.Remove(temporary); };

  // The backup comes first: once the new bytes are complete, nothing stands
  // between them and the rename that puts them in place. With folders at
  // every backup name the save goes on without one rather than not at all.
  if (!backup.empty() && files.Exists(file)) {
    // Link does not replace an existing name, so the old backup has to go first.
    std::error_code error = files.Remove(backup);
    if (IsMissing(error)) error = {};
    if (!error) error = files.Link(file, backup);
    // Missing here means the file itself vanished after the Exists check: there is nothing to
    // keep, and the save goes on.
    if (error && !IsMissing(error)) {
      return Fail(log, "Could not keep " + file + " as " + backup + ", " + file + " is unchanged", error);
    }
  }
  std::error_code written;
  // A name taken already (by something planted there) is never written through.
  for (int attempt = 0; attempt < 3; ++attempt) {
    temporary = NewTemporaryPath(file);
    written = files.WriteFile(temporary, bytes);
    if (written != std::errc::file_exists) break;
  }
  if (const auto error = written) {
    // When the name was taken, the file there is not ours to remove.
    if (error != std::errc::file_exists) discardTemporary();
    return Fail(log, "Could not write " + temporary + ", " + file + " is unchanged", error);
  }
  if (const auto error = files.SyncFile(temporary)) {
    discardTemporary();
    return Fail(log, "Could not flush " + temporary + " to disk, " + file + " is unchanged", error);
  }
  if (const auto error = files.Rename(temporary, file)) {
    discardTemporary();
    return Fail(log, "Could not rename " + temporary + " to " + file + ", " + file + " is unchanged", error);
  }
  if (const auto error = files.SyncFolder(FolderOf(file))) {
    return Fail(log, "Could not flush the folder of " + file + " to disk; the new file may not survive a power cut",
                error);
  }
  return true;
}

}  // namespace ideora
