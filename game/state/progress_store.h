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

// The stored progress, padded with kNeverOpened to kFreshProgressEntries (a
// longer array keeps its length). With no file at `path`: the backup left by
// an interrupted save, or else fresh progress, which is saved at once. With
// unreadable files: the backup if it reads (logged as info), or else fresh
// progress, saved after the unreadable files are renamed with ".bad" appended
// (logged as an error naming them).
std::vector<std::int32_t> LoadProgress(const std::string& path, FileOps& files, Log& log);

// Rewrites the whole file safely; false (with an error logged) when the
// previous file is still the one in place.
bool SaveProgress(const std::string& path, std::span<const std::int32_t> leveldata, FileOps& files, Log& log);

}  // namespace ideora
