#pragma once
// The game's rules for its progress file: a first start writes fresh progress,
// a shorter stored array is padded, and a damaged file is never replaced
// silently — the backup is tried, and what cannot be read is moved aside and
// named in the log before fresh progress is written.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/file_ops.h"

namespace ideora {

inline constexpr std::size_t kFreshProgressEntries = 120;
inline constexpr std::int32_t kNeverOpened = -2;
// Far beyond any progress the game writes (120 entries take 550 bytes); a
// larger file is refused before it is read.
inline constexpr std::size_t kMaxProgressBytes = 1 << 20;

// The stored progress, padded with kNeverOpened to kFreshProgressEntries (a
// longer array keeps its length). A link at `path` is followed to the regular
// file it leads to. A complete temporary file left by a save cut short is the
// newest progress: it takes the file's place (logged as info). With no file:
// the backup, or else fresh progress, which is saved at once. Only regular
// files of at most kMaxProgressBytes are read. With unreadable files: the
// backup if it reads (logged as info), or else fresh progress, saved after the
// unreadable files are renamed with ".bad-" and the time appended (logged as
// one error naming them and why). A data folder that cannot hold the file
// gives one error and fresh progress, and nothing is written.
std::vector<std::int32_t> LoadProgress(const std::string& path, FileOps& files, Log& log);

// Rewrites the whole file safely; false (with an error logged) when the
// previous file is still the one in place, or the data folder cannot hold it.
bool SaveProgress(const std::string& path, std::span<const std::int32_t> leveldata, FileOps& files, Log& log);

}  // namespace ideora
