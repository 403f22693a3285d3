#pragma once
// The game's rules for its progress file: a first start writes fresh progress,
// a shorter stored array is padded, and a damaged file is never replaced
// silently — the backup is tried, and what cannot be read is moved aside and
// named in the log before fresh progress is written. One game at a time
// saves into a data folder: the store holds a lock on it from its first load
// or save until it is destroyed.
#include <cstdint>
#include <memory>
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

class ProgressStore {
 public:
  // Nothing is looked at before the first Load or Save.
  ProgressStore(std::string path, FileOps& files, Log& log);

  // The stored progress, padded with kNeverOpened to kFreshProgressEntries (a
  // longer array keeps its length). A link at the path is followed to the
  // regular file it leads to. The newest complete temporary file left by a
  // save cut short is the newest progress: it takes the file's place (logged
  // as info) and the other temporary files are removed (one that cannot be
  // renamed stays until the next save has put its progress in place). With no file: the
  // backup, or else fresh progress, which is saved at once. Only regular files
  // of at most kMaxProgressBytes are read; bytes after a complete progress
  // stream are ignored with a warning and the file is kept. With unreadable
  // files: the backup if it reads (logged as info), or else fresh progress,
  // saved after the unreadable files are renamed with ".bad-" and the time
  // appended (logged as one error naming them and why).
  //
  // When the progress cannot be saved — the data folder cannot hold files,
  // or another game holds its lock — that is said once, the newest readable
  // progress is played with all the same, and nothing in the folder changes.
  std::vector<std::int32_t> Load();

  // Rewrites the whole file safely; false (with an error logged) when the
  // previous file is still the one in place. False without a word when the
  // progress cannot be saved, which the first Load or Save has said.
  bool Save(std::span<const std::int32_t> leveldata);

  // Empty while the progress can be saved; else why not.
  const std::string& whyNotSaved() const { return whyNotSaved_; }

 private:
  void Open();
  std::vector<std::int32_t> LoadReadOnly(const std::string& file);
  std::vector<std::int32_t> StartFresh();

  std::string path_;
  FileOps& files_;
  Log& log_;
  bool open_ = false;
  std::unique_ptr<FolderLock> lock_;
  std::string whyNotSaved_;
  bool stuckTemporary_ = false;  // a save cut short that could not take the file's place
};

}  // namespace ideora
