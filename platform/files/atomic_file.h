#pragma once
// Saving a file so that a crash or power cut at any moment leaves a complete
// file under its name, the previous content or the new one, never a mix: the
// bytes go to a temporary file in the same folder, reach the disk, and only
// then replace the file in one rename. The previous file is kept beside it as
// a backup, made as a second name of it, so the file itself never goes
// missing. A file reached through a symbolic link is saved where the link
// leads, and the link stays.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/file_ops.h"

namespace ideora {

// A name no other save has used, where a save writes before the rename:
// "save.data.tmp-" then the time in nanoseconds (20 digits, so names sort by
// age), the process and a count within it. Two games on one folder, or two
// saves in one, never write the same temporary file.
std::string NewTemporaryPath(const std::string& file);
// The temporary files of `file` in its folder, newest first: those this code
// names, and "save.data.tmp" left by older versions (oldest of all).
std::vector<std::string> TemporaryPaths(const std::string& file, FileOps& files);
// Where the previous file goes: file + ".bak", or when a folder sits at that
// name (a save could never replace it), ".bak-2", then ".bak-3"; empty when
// all three are folders.
std::string BackupPath(const std::string& file, FileOps& files);

// With `file` the path after files.ResolveLinks: when there is a previous
// file, replaces the backup by a second name of it; writes and syncs a new
// temporary file, renames it over the file and syncs the folder. Any failure is logged as an
// error and returns false; until that rename the previous file keeps its name
// and content. A crash after the temporary file is complete leaves it for
// the next load to finish the save with. A failed sync is not retried: the
// kernel may already have dropped the unwritten pages, so a second sync could
// report success for data that never reached the disk.
bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log);

// The folder holding `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace ideora
