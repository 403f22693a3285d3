#include "game/state/progress_store.h"

#include <optional>

#include "game/state/progress_stream.h"
#include "platform/files/atomic_file.h"

namespace ideora {
namespace {

std::optional<std::vector<std::int32_t>> ReadProgress(const std::string& path, FileOps& files) {
  const auto bytes = files.ReadAll(path);
  if (!bytes) return std::nullopt;
  return DecodeProgress(*bytes);
}

std::vector<std::int32_t> Padded(std::vector<std::int32_t> entries) {
  if (entries.size() < kFreshProgressEntries) entries.resize(kFreshProgressEntries, kNeverOpened);
  return entries;
}

// Keeps an unreadable file for whoever wants to look at it, out of the way of
// later saves (which would otherwise rotate it into the backup).
std::string MoveAside(const std::string& path, FileOps& files, Log& log) {
  const std::string aside = path + ".bad";
  if (const auto error = files.Rename(path, aside)) {
    log.Error("Could not move " + path + " to " + aside + ": " + error.message());
    return path;
  }
  return aside;
}

std::vector<std::int32_t> StartFresh(const std::string& path, FileOps& files, Log& log) {
  std::vector<std::int32_t> fresh(kFreshProgressEntries, kNeverOpened);
  SaveProgress(path, fresh, files, log);
  return fresh;
}

}  // namespace

std::vector<std::int32_t> LoadProgress(const std::string& path, FileOps& files, Log& log) {
  const std::string backup = BackupPath(path);
  const bool hasFile = files.Exists(path);
  const bool hasBackup = files.Exists(backup);
  if (!hasFile && !hasBackup) return StartFresh(path, files, log);

  if (hasFile) {
    if (auto entries = ReadProgress(path, files)) return Padded(std::move(*entries));
  }
  if (hasBackup) {
    if (auto entries = ReadProgress(backup, files)) {
      const std::string why =
          hasFile ? path + " cannot be read (kept as " + MoveAside(path, files, log) + ")" : path + " is missing";
      log.Info("Progress taken from the backup " + backup + ": " + why);
      return Padded(std::move(*entries));
    }
  }

  std::string unreadable;
  std::string keptAs;
  const auto setAside = [&](const std::string& file) {
    const std::string separator = unreadable.empty() ? "" : " and ";
    unreadable += separator + file;
    keptAs += separator + MoveAside(file, files, log);
  };
  if (hasFile) setAside(path);
  if (hasBackup) setAside(backup);
  log.Error("Progress cannot be read from " + unreadable + " (kept as " + keptAs + "); starting fresh progress");
  return StartFresh(path, files, log);
}

bool SaveProgress(const std::string& path, std::span<const std::int32_t> leveldata, FileOps& files, Log& log) {
  return SaveAtomically(path, EncodeProgress(leveldata), files, log);
}

}  // namespace ideora
