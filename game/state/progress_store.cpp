/*
 * Loads and saves the progress array through FileOps, trying sources from newest to oldest.
 * LoadProgress takes a complete temporary file first, then the file itself, then the backup, and
 * only then starts fresh. Every candidate goes through ReadProgress, whose reason for a failure
 * ends up in the log when a file is given up. Damaged files are renamed before fresh progress is
 * written, so that order must stay.
 */
#include "game/state/progress_store.h"

#include <ctime>
#include <optional>

#include "game/state/progress_stream.h"
#include "platform/files/atomic_file.h"

namespace ideora {
namespace {

// Empty on failure, with `why` saying whether reading or decoding went wrong; callers put that
// text in the log.
std::optional<std::vector<std::int32_t>> ReadProgress(const std::string& path, FileOps& files, std::string& why) {
  const auto bytes = files.ReadAll(path, kMaxProgressBytes, why);
  if (!bytes) return std::nullopt;
  auto entries = DecodeProgress(*bytes);
  if (!entries) why = "it holds no progress stream (damaged or cut short)";
  return entries;
}

// Only ever grows the array: 40 stored entries gain 80 of kNeverOpened, while 150 stay 150.
std::vector<std::int32_t> Padded(std::vector<std::int32_t> entries) {
  if (entries.size() < kFreshProgressEntries) entries.resize(kFreshProgressEntries, kNeverOpened);
  return entries;
}

// "IdeoraData.data.bad-20261224-213000", then "-01" to "-99" within the same
// second: names that sort in the order the files were set aside.
std::string AsideName(const std::string& path, FileOps& files) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // UTC keeps the names in order when the local clock changes for summer time.
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path + ".bad-" + stamp;
  if (!files.Exists(base)) return base;
  for (int n = 1; n <= 99; ++n) {
    // The padding zero makes "-02" sort before "-10".
    const std::string numbered = base + (n < 10 ? "-0" : "-") + std::to_string(n);
    if (!files.Exists(numbered)) return numbered;
  }
  return "";
}

// Keeps an unreadable file for whoever wants to look at it, out of the way of
// later saves (which would otherwise rotate it into the backup) and of the
// files set aside before it.
std::string MoveAside(const std::string& path, FileOps& files, Log& log) {
  const std::string aside = AsideName(path, files);
  if (aside.empty()) {
    log.Error("Could not move " + path + " aside: too many damaged files this second");
    // The unchanged path is returned so that the caller's "kept as" message names where the file
    // really is.
    return path;
  }
  if (const auto error = files.Rename(path, aside)) {
    log.Error("Could not move " + path + " to " + aside + ": " + error.message());
    return path;
  }
  return aside;
}

std::vector<std::int32_t> StartFresh(const std::string& path, FileOps& files, Log& log) {
  std::vector<std::int32_t> fresh(kFreshProgressEntries, kNeverOpened);
  // The result is not used: if the save fails, the game still plays on with the fresh array.
  SaveProgress(path, fresh, files, log);
  return fresh;
}

// A complete temporary file is the newest save, cut short before it replaced
// the file; an incomplete one is left for the next save to overwrite.
std::optional<std::vector<std::int32_t>> FinishInterruptedSave(const std::string& file, FileOps& files, Log& log) {
  const std::string temporary = TemporaryPath(file);
  if (!files.Exists(temporary)) return std::nullopt;
  std::string why;
  auto entries = ReadProgress(temporary, files, why);
  if (!entries) return std::nullopt;
  // A failed rename costs no progress, as the entries are already in memory and are returned
  // either way.
  if (const auto error = files.Rename(temporary, file)) {
    log.Error("Progress taken from " + temporary + ", left by a save cut short, but it could not replace " + file +
              ": " + error.message());
  } else {
    log.Info("Progress taken from " + temporary + ", left by a save cut short before it replaced " + file);
  }
  return entries;
}

}  // namespace

std::vector<std::int32_t> LoadProgress(const std::string& path, FileOps& files, Log& log) {
  const std::string folder = FolderOf(path);
  if (const auto error = files.CheckFolder(folder)) {
    log.Error("The data folder " + folder + " cannot hold the progress file (" + error.message() +
              "): playing with fresh progress, which cannot be saved");
    return std::vector<std::int32_t>(kFreshProgressEntries, kNeverOpened);
  }
  // The temporary, backup and set-aside names are all built from the resolved file, not from the
  // link.
  const std::string file = files.ResolveLinks(path);
  if (auto entries = FinishInterruptedSave(file, files, log)) return Padded(std::move(*entries));

  const std::string backup = BackupPath(file);
  const bool hasFile = files.Exists(file);
  const bool hasBackup = files.Exists(backup);
  if (!hasFile && !hasBackup) return StartFresh(file, files, log);

  std::string fileWhy;
  if (hasFile) {
    if (auto entries = ReadProgress(file, files, fileWhy)) return Padded(std::move(*entries));
  }
  std::string backupWhy;
  if (hasBackup) {
    if (auto entries = ReadProgress(backup, files, backupWhy)) {
      // MoveAside does its renaming while this message is built, and only if the file exists.
      // Nothing is written here, so the backup remains the stored copy until the next save.
      const std::string why = hasFile ? file + " cannot be read, " + fileWhy + " (kept as " +
                                            MoveAside(file, files, log) + ")"
                                      : file + " is missing";
      log.Info("Progress taken from the backup " + backup + ": " + why);
      return Padded(std::move(*entries));
    }
  }

  std::string unreadable;
  std::string keptAs;
  // Renames one file and adds it to both lists, so two damaged files share one error: "A (why) and
  // B (why); kept as C and D".
  const auto setAside = [&](const std::string& name, const std::string& why) {
    const std::string separator = unreadable.empty() ? "" : " and ";
    unreadable += separator + name + " (" + why + ")";
    keptAs += separator + MoveAside(name, files, log);
  };
  if (hasFile) setAside(file, fileWhy);
  if (hasBackup) setAside(backup, backupWhy);
  log.Error("Progress cannot be read from " + unreadable + "; kept as " + keptAs + "; starting fresh progress");
  return StartFresh(file, files, log);
}

bool SaveProgress(const std::string& path, std::span<const std::int32_t> leveldata, FileOps& files, Log& log) {
  // Said plainly, rather than as a failure to write a temporary file.
  const std::string folder = FolderOf(path);
  if (const auto error = files.CheckFolder(folder)) {
    log.Error("Progress not saved: the data folder " + folder + " cannot hold the progress file (" +
              error.message() + ")");
    return false;
  }
  // The whole stream is encoded in memory before any file is touched.
  return SaveAtomically(path, EncodeProgress(leveldata), files, log);
}

}  // namespace ideora
