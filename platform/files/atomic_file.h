#pragma once
// Saving a file so that a crash or power cut at any moment leaves the previous
// content or the new one, never a mix: the bytes go to a temporary file in the
// same folder, reach the disk, and only then take the file's name. The
// previous file is kept beside it as a backup.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/log.h"
#include "platform/files/file_ops.h"

namespace ideora {

// Where the save writes before the rename, and where the previous file goes.
std::string TemporaryPath(const std::string& path);  // path + ".tmp"
std::string BackupPath(const std::string& path);     // path + ".bak"

// Writes and syncs path.tmp, renames the previous file to path.bak, renames
// path.tmp to path and syncs the folder. Any failure is logged as an error and
// returns false; until the final rename the previous file keeps its name (a
// crash between the two renames leaves it as path.bak). A failed sync is not
// retried: the kernel may already have dropped the unwritten pages, so a second
// sync could report success for data that never reached the disk.
bool SaveAtomically(const std::string& path, std::span<const std::uint8_t> bytes, FileOps& files, Log& log);

}  // namespace ideora
