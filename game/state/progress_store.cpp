#include "game/state/progress_store.h"

#include <ctime>
#include <optional>

#include "game/state/progress_stream.h"
#include "platform/files/atomic_file.h"

namespace ideora {
namespace {

// A complete stream followed by stray bytes (a tool that appended to the
// file, a disk that kept a longer old block) still holds the progress.
std::optional<std::vector<std::int32_t>> ReadProgress(const std::string& path, FileOps& files, Log& log,
                                                      std::string& why) {
  const auto bytes = files.ReadAll(path, kMaxProgressBytes, why);
  if (!bytes) return std::nullopt;
  std::size_t trailing = 0;
  auto entries = DecodeProgressPrefix(*bytes, trailing);
  if (!entries) {
    why = "it holds no progress stream (damaged or cut short)";
  } else if (trailing > 0) {
    log.Warning(path + " holds " + std::to_string(trailing) +
                " bytes after its progress; they are ignored and the file is kept");
  }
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

// A save makes its temporary file itself; a link at such a name was planted,
// and taking it would put the file it leads to in the progress file's place.
bool IsLink(const std::string& path, FileOps& files) { return files.ResolveLinks(path) != path; }

// The newest complete temporary file is the newest save, cut short before it
// replaced the file. It takes the file's place; every other temporary file
// (incomplete, or older, or a planted link) is worthless and removed. One
// that cannot be renamed stays, and `stuck` says so.
std::optional<std::vector<std::int32_t>> FinishInterruptedSave(const std::string& file, FileOps& files, Log& log,
                                                               bool& stuck) {
  std::optional<std::vector<std::int32_t>> entries;
  for (const std::string& temporary : TemporaryPaths(file, files)) {
    if (files.IsFolder(temporary)) continue;  // not ours to remove
    std::string why;
    if (!entries && !IsLink(temporary, files) && (entries = ReadProgress(temporary, files, log, why))) {
      if (const auto error = files.Rename(temporary, file)) {
        log.Error("Progress taken from " + temporary + ", left by a save cut short, but it could not replace " +
                  file + ": " + error.message());
        stuck = true;
      } else {
        log.Info("Progress taken from " + temporary + ", left by a save cut short before it replaced " + file);
      }
      continue;  // in the file's place, or kept until a save has put the progress there
    }
    (void)files.Remove(temporary);
  }
  return entries;
}

}  // namespace

ProgressStore::ProgressStore(std::string path, FileOps& files, Log& log)
    : path_(std::move(path)), files_(files), log_(log) {}

void ProgressStore::Open() {
  if (open_) return;
  open_ = true;
  const std::string folder = FolderOf(path_);
  if (const auto error = files_.CheckFolder(folder)) {
    whyNotSaved_ = "the data folder " + folder + " cannot hold the progress file (" + error.message() + ")";
    log_.Error("Progress cannot be saved: " + whyNotSaved_ + "; playing with the progress stored there, if any");
    return;
  }
  // The folder the saves write into, which a link at the path may move.
  const std::string savedIn = FolderOf(files_.ResolveLinks(path_));
  std::error_code error;
  lock_ = files_.LockFolder(savedIn, error);
  if (error == std::errc::resource_unavailable_try_again) {
    whyNotSaved_ = "another game is running on the data folder " + savedIn;
    log_.Warning("Progress cannot be saved: " + whyNotSaved_ + "; playing with its progress, which this game cannot save");
  } else if (error) {
    // Saving unguarded beats not saving: the lock only keeps two games apart.
    log_.Warning("Could not lock the data folder " + savedIn + " (" + error.message() +
                 "): saving without guard against a second game");
  }
}

std::vector<std::int32_t> ProgressStore::Load() {
  Open();
  const std::string file = files_.ResolveLinks(path_);
  if (!whyNotSaved_.empty()) return LoadReadOnly(file);
  if (auto entries = FinishInterruptedSave(file, files_, log_, stuckTemporary_)) return Padded(std::move(*entries));

  const std::string backup = BackupPath(file, files_);
  if (backup != file + ".bak") {
    log_.Warning(file + ".bak is a folder, so the backup of " + file + " is " +
                 (backup.empty() ? std::string("not kept") : "kept as " + backup));
  }
  const bool hasFile = files_.Exists(file);
  const bool hasBackup = !backup.empty() && files_.Exists(backup);
  if (!hasFile && !hasBackup) return StartFresh();

  std::string fileWhy;
  if (hasFile) {
    if (auto entries = ReadProgress(file, files_, log_, fileWhy)) return Padded(std::move(*entries));
  }
  std::string backupWhy;
  if (hasBackup) {
    if (auto entries = ReadProgress(backup, files_, log_, backupWhy)) {
      const std::string why = hasFile ? file + " cannot be read, " + fileWhy + " (kept as " +
                                            MoveAside(file, files_, log_) + ")"
                                      : file + " is missing";
      log_.Info("Progress taken from the backup " + backup + ": " + why);
      return Padded(std::move(*entries));
    }
  }

  std::string unreadable;
  std::string keptAs;
  const auto setAside = [&](const std::string& name, const std::string& why) {
    const std::string separator = unreadable.empty() ? "" : " and ";
    unreadable += separator + name + " (" + why + ")";
    keptAs += separator + MoveAside(name, files_, log_);
  };
  if (hasFile) setAside(file, fileWhy);
  if (hasBackup) setAside(backup, backupWhy);
  log_.Error("Progress cannot be read from " + unreadable + "; kept as " + keptAs + "; starting fresh progress");
  return StartFresh();
}

// The newest progress that reads, in the order a save makes them, and nothing
// renamed, removed or written.
std::vector<std::int32_t> ProgressStore::LoadReadOnly(const std::string& file) {
  std::vector<std::string> candidates = TemporaryPaths(file, files_);
  candidates.push_back(file);
  if (const std::string backup = BackupPath(file, files_); !backup.empty()) candidates.push_back(backup);
  for (const std::string& candidate : candidates) {
    std::string why;
    if (!files_.Exists(candidate) || (candidate != file && IsLink(candidate, files_))) continue;
    if (auto entries = ReadProgress(candidate, files_, log_, why)) return Padded(std::move(*entries));
  }
  return std::vector<std::int32_t>(kFreshProgressEntries, kNeverOpened);
}

std::vector<std::int32_t> ProgressStore::StartFresh() {
  std::vector<std::int32_t> fresh(kFreshProgressEntries, kNeverOpened);
  Save(fresh);
  return fresh;
}

bool ProgressStore::Save(std::span<const std::int32_t> leveldata) {
  Open();
  if (!whyNotSaved_.empty()) return false;
  if (!SaveAtomically(path_, EncodeProgress(leveldata), files_, log_)) return false;
  // Older now than the file, it would undo this save at the next start.
  if (stuckTemporary_) {
    for (const std::string& temporary : TemporaryPaths(files_.ResolveLinks(path_), files_)) {
      if (!files_.IsFolder(temporary)) (void)files_.Remove(temporary);
    }
    stuckTemporary_ = false;
  }
  return true;
}

}  // namespace ideora
