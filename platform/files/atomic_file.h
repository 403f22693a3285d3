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

#include "platform/core/log.h"
#include "platform/files/file_ops.h"

namespace ideora {

// Where the save writes before the rename, and where the previous file goes.
std::string TemporaryPath(const std::string& path);  // path + ".tmp"
std::string BackupPath(const std::string& path);     // path + ".bak"

// With `file` the path after files.ResolveLinks: when there is a previous
// file, replaces file.bak by a second name of it; writes and syncs file.tmp,
// renames it over the file and syncs the folder. Any failure is logged as an
// error and returns false; until that rename the previous file keeps its name
// and content. A crash after the temporary file is complete leaves it for
// the next load to finish the save with. A failed sync is not retried: the
// kernel may already have dropped the unwritten pages, so a second sync could
// report success for data that never reached the disk.
bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log);

// The folder holding `path` ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace ideora
