// Loading and saving progress: a first start, padding, recovery from files that
// cannot be read (never losing progress silently), and saves interrupted at
// every call and every byte.
#include "game/state/progress_store.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "game/state/progress_stream.h"
#include "platform/files/atomic_file.h"
#include "tests/game/state/progress_samples.h"
#include "tests/platform/files/faulty_file_ops.h"
#include "tests/platform/files/memory_file_ops.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Bytes = std::vector<std::uint8_t>;
using Entries = std::vector<std::int32_t>;
using Fault = FaultyFileOps::Fault;

// Expected from a load without any readable progress. The same 120 and -2 serve as length and
// filler when a shorter array is padded.
const Entries kFresh(120, -2);

// What a load should return for stored entries: 44 entries gain 76 times -2, while 200 stay as
// they are. Taking the larger of the two sizes is what keeps resize from cutting long arrays down.
Entries Padded(Entries entries) {
  entries.resize(std::max<std::size_t>(entries.size(), 120), -2);
  return entries;
}

class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.MuteStderr(true);
    log.StartCapture();
  }

  // Decodes the file directly, without padding or recovery, so a test sees what is really on the
  // disk. An unreadable file and undecodable bytes both give an empty result.
  static std::optional<Entries> Stored(const std::string& file) {
    const auto bytes = ReadAllBytes(file);
    return bytes ? DecodeProgress(*bytes) : std::nullopt;
  }
  // What LoadProgress set aside in the data folder, oldest first.
  std::vector<std::string> SetAside() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().string();
      if (name.starts_with(path + ".bad-")) out.push_back(name);
    }
    // A directory is listed in no particular order. Sorting by name gives the order of arrival,
    // because the part after ".bad-" grows with each file set aside.
    std::sort(out.begin(), out.end());
    return out;
  }
  bool LoggedError() const {
    return std::any_of(log.Captured().begin(), log.Captured().end(),
                       [](const LogLine& line) { return line.level == LogLevel::Error; });
  }

  TempDir dir;
  const std::string path = dir / "IdeoraData.data";
  Log log;
};

// Each store in these tests is mostly a temporary that ends with its statement, so every line acts
// like a separate run of the game. A first start also writes what it returns and has nothing to
// report.
TEST_F(ProgressStoreTest, FirstStartSavesFreshProgress) {
  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), kFresh);
  EXPECT_EQ(Stored(path), kFresh);
  EXPECT_THAT(log.Captured(), IsEmpty());
}

TEST_F(ProgressStoreTest, ShorterArraysArePaddedAndLongerOnesKeepTheirLength) {
  // The lengths surround the limit: 119 gains one entry, 120 and 200 gain none, and 0 becomes a
  // whole fresh array.
  for (const std::size_t length : {0u, 1u, 44u, 119u, 120u, 200u}) {
    const Entries entries = nrbf::Entries(length);
    ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(entries));
    EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), Padded(entries)) << length;
    // Padding happens in memory alone. A file saved with 44 entries still holds 44 after the load,
    // so merely starting the game does not alter it.
    EXPECT_EQ(Stored(path), entries) << "loading rewrites nothing";
  }
  EXPECT_THAT(log.Captured(), IsEmpty());
}

TEST_F(ProgressStoreTest, ADamagedFileOnDiskIsKeptAsideAndNamedInTheLog) {
  const Bytes garbage = {0x00, 0x01, 0x02};
  ASSERT_FALSE(RealFileOps().WriteFile(path, garbage));
  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), kFresh);
  EXPECT_EQ(Stored(path), kFresh);
  ASSERT_EQ(SetAside().size(), 1u);
  const std::string aside = SetAside()[0];
  EXPECT_EQ(ReadAllBytes(aside), garbage);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_THAT(log.Captured()[0].text, HasSubstr(aside));

  // This save finds the fresh progress at the path and may keep that as a backup, but the file set
  // aside must not be rotated away or overwritten.
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(nrbf::Entries(120)));
  EXPECT_EQ(ReadAllBytes(aside), garbage) << "later saves leave the damaged file alone";
}

TEST_F(ProgressStoreTest, EachDamagedFileIsKeptAsideBesideTheOnesBeforeItInTheOrderTheyCame) {
  // The contents differ in length and value, so comparing the lists below proves both that none
  // was lost and that sorting by name gives the order of arrival.
  const std::vector<Bytes> damaged = {{0x01}, {0x02, 0x02}, {0x03, 0x03, 0x03}};
  for (const Bytes& bytes : damaged) {
    // From the second round on, the load before has left fresh progress here. In the first round
    // there is nothing to remove, which is no error.
    std::filesystem::remove(path);
    ASSERT_FALSE(RealFileOps().WriteFile(path, bytes));
    EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), kFresh);
  }
  std::vector<Bytes> kept;
  for (const std::string& file : SetAside()) kept.push_back(*ReadAllBytes(file));
  EXPECT_EQ(kept, damaged);
}

TEST_F(ProgressStoreTest, OnlyRegularFilesOfAFewBytesAreReadAndAnythingElseIsSetAside) {
  // `make` puts the obstacle at the progress path, and `reason` is the text the log has to give
  // for it. A pipe or an endless device would hang a load that read before checking what kind of
  // file it has.
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* reason;
  } kCases[] = {
      {"a pipe, which would block the start", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
       "pipe"},
      {"a link to an endless device", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); },
       "device"},
      {"a file far larger than any progress",
       [](const std::string& at) {
         ASSERT_FALSE(RealFileOps().WriteFile(at, {}));
         // 2 << 30 is 2147483648, the number expected in the message. It does not fit a 32-bit
         // int, hence the wider type.
         std::filesystem::resize_file(at, std::uintmax_t{2} << 30);  // sparse: no disk space taken
       },
       "2147483648 bytes"},
      {"a folder", [](const std::string& at) { std::filesystem::create_directory(at); }, "folder"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string file = folder / "IdeoraData.data";
    c.make(file);
    log.StartCapture();
    EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), kFresh);
    EXPECT_EQ(Stored(file), kFresh) << "fresh progress is saved as a regular file";
    // is_symlink looks at the path itself, not at what it leads to. A link left in place would
    // mean the fresh progress had been sent to the device.
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Captured()[0].text, HasSubstr(file + " ("));
    EXPECT_THAT(log.Captured()[0].text, HasSubstr(c.reason));
    EXPECT_THAT(log.Captured()[0].text, HasSubstr(file + ".bad-"));
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero")) << "what a link leads to is never moved";
}

TEST_F(ProgressStoreTest, ADataFolderThatIsAFileIsNamedOnceAndNothingIsWritten) {
  const std::string notAFolder = dir / "ideora";
  ASSERT_FALSE(RealFileOps().WriteFile(notAFolder, Bytes{7}));
  // The parent of this path is a regular file, so any attempt to open or create something below it
  // fails with "Not a directory".
  const std::string file = notAFolder + "/IdeoraData.data";
  ProgressStore store(file, RealFileOps(), log);
  EXPECT_EQ(store.Load(), kFresh);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_THAT(log.Captured()[0].text, HasSubstr("data folder " + notAFolder + " "));
  EXPECT_THAT(log.Captured()[0].text, HasSubstr("Not a directory"));
  EXPECT_EQ(ReadAllBytes(notAFolder), Bytes{7});

  log.StartCapture();
  // The same store already reported the folder during its load, so this failure shows in the
  // return value alone.
  EXPECT_FALSE(store.Save(kFresh)) << "a later save fails, and it has been said";
  EXPECT_THAT(log.Captured(), IsEmpty());
  EXPECT_EQ(ReadAllBytes(notAFolder), Bytes{7});

  log.StartCapture();
  // Whether the folder has been reported belongs to the store, not to the log: a new store says it
  // again, even when its first call is a save.
  EXPECT_FALSE(ProgressStore(file, RealFileOps(), log).Save(kFresh)) << "a store that saves first says why";
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_THAT(log.Captured()[0].text, HasSubstr("data folder " + notAFolder + " "));
}

TEST_F(ProgressStoreTest, ALinkedProgressFileIsReadAndSavedThroughTheLinkWhichStays) {
  TempDir elsewhere;
  const std::string target = elsewhere / "synced.data";
  ASSERT_TRUE(ProgressStore(target, RealFileOps(), log).Save(nrbf::Entries(44)));
  std::filesystem::create_symlink(target, path);

  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), Padded(nrbf::Entries(44)));
  // The new progress must arrive in the link's target. Renaming a temporary straight onto `path`
  // would replace the link with a regular file and leave the target at its old 44 entries.
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(kFresh));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Stored(target), kFresh);
  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), kFresh);
  EXPECT_THAT(log.Captured(), IsEmpty());
}

// Contents that cannot be read as progress: the damaged table, every cut of a
// valid file, and a valid file whose reading fails.
struct Unreadable {
  std::string name;
  Bytes bytes;
  // Set for a file whose bytes are valid but whose reading reports an error, so the loader cannot
  // go by the content alone.
  bool readFails = false;
};

std::vector<Unreadable> UnreadableFiles() {
  std::vector<Unreadable> out;
  for (auto& sample : nrbf::DamagedStreams()) {
    // A whole stream with bytes after it still holds the progress (below).
    if (!sample.name.starts_with("trailing-")) out.push_back({sample.name, std::move(sample.bytes)});
  }
  const Bytes valid = EncodeProgress(nrbf::Entries(44));
  // A stream of 44 entries is 313 bytes: 137 around the array and 4 for each entry. The cuts run
  // from 0, an empty file, to 312, which lacks just the final record; the whole stream is left out
  // because it reads.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    out.push_back({"cut to " + std::to_string(length), Bytes(valid.begin(), valid.begin() + length)});
  }
  out.push_back({"read error", valid, true});
  return out;
}

constexpr const char* kPath = "/data/IdeoraData.data";
const std::string kBackup = std::string(kPath) + ".bak";

// One case's own disk in memory and its own log, so no file or message carries over from the case
// before.
struct Recovery {
  MemoryFileOps files;
  Log log;
  Recovery() {
    log.MuteStderr(true);
    log.StartCapture();
  }
  // The one file set aside from `file`, by its name and content.
  std::pair<std::string, Bytes> Aside(const std::string& file) const {
    std::pair<std::string, Bytes> found;
    int count = 0;
    for (const auto& [name, bytes] : files.files) {
      if (name.starts_with(file + ".bad-")) found = {name, bytes}, ++count;
    }
    // Checked here so that each caller also proves there is exactly one such file. With none, the
    // returned pair is empty and the caller's comparison usually fails as well.
    EXPECT_EQ(count, 1) << "files set aside from " << file;
    return found;
  }
  // Stores the content and, for the read error, also marks the name as unreadable; the bytes stay
  // there to be compared after the file has been set aside.
  void Put(const std::string& file, const Unreadable& content) {
    files.files[file] = content.bytes;
    if (content.readFails) files.unreadable.insert(file);
  }
};

TEST(ProgressRecovery, AnUnreadableFileGivesWayToTheBackup) {
  const Entries older = nrbf::Entries(44);
  for (const Unreadable& damaged : UnreadableFiles()) {
    SCOPED_TRACE(damaged.name);
    Recovery r;
    r.Put(kPath, damaged);
    r.files.files[kBackup] = EncodeProgress(older);

    EXPECT_EQ(ProgressStore(kPath, r.files, r.log).Load(), Padded(older));
    const auto [aside, kept] = r.Aside(kPath);
    EXPECT_EQ(kept, damaged.bytes);
    // A save moves the current file to the backup's name. If the damaged file were still here,
    // that would overwrite the one good copy, so the path stays empty until the next save.
    EXPECT_FALSE(r.files.Exists(kPath)) << "the next save must not rotate it into the backup";
    // An Info, not an Error: progress was found. It names both the backup used and the place where
    // the damaged file went.
    ASSERT_EQ(r.log.Captured().size(), 1u);
    EXPECT_EQ(r.log.Captured()[0].level, LogLevel::Info);
    EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(kBackup));
    EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(aside));
  }
}

TEST(ProgressRecovery, WithNoReadableBackupFilesAreKeptAsideAndProgressStartsFresh) {
  const Bytes valid = EncodeProgress(kFresh);
  // Short by one byte, the record that ends the message. All 120 entries are still there, yet the
  // stream must count as damaged.
  const Unreadable damagedBackup{"backup cut short", Bytes(valid.begin(), valid.end() - 1)};
  for (const Unreadable& damaged : UnreadableFiles()) {
    for (const bool withBackup : {false, true}) {
      SCOPED_TRACE(damaged.name + (withBackup ? ", damaged backup" : ", no backup"));
      Recovery r;
      r.Put(kPath, damaged);
      if (withBackup) r.Put(kBackup, damagedBackup);

      EXPECT_EQ(ProgressStore(kPath, r.files, r.log).Load(), kFresh);
      // Operator [] would add an empty entry if the path were absent; that does not decode, so the
      // comparison fails as it should.
      EXPECT_EQ(DecodeProgress(r.files.files[kPath]), kFresh) << "fresh progress is saved";
      const auto [aside, kept] = r.Aside(kPath);
      EXPECT_EQ(kept, damaged.bytes);
      // One error covers the whole loss: with a damaged backup, the same line has to name both
      // files set aside.
      ASSERT_EQ(r.log.Captured().size(), 1u);
      EXPECT_EQ(r.log.Captured()[0].level, LogLevel::Error);
      EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(aside));
      if (withBackup) {
        const auto [backupAside, backupKept] = r.Aside(kBackup);
        EXPECT_EQ(backupKept, damagedBackup.bytes);
        EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(backupAside));
      }
    }
  }
}

TEST(ProgressRecovery, AMissingFileWithABackupIsASaveCutBetweenItsRenames) {
  // 119 is one short of a full array, so the result also shows that progress taken from a backup
  // is padded, here by a single -2.
  const Entries older = nrbf::Entries(119);
  Recovery good;
  good.files.files[kBackup] = EncodeProgress(older);
  EXPECT_EQ(ProgressStore(kPath, good.files, good.log).Load(), Padded(older));
  ASSERT_EQ(good.log.Captured().size(), 1u);
  EXPECT_EQ(good.log.Captured()[0].level, LogLevel::Info);

  Recovery damaged;
  // A lone end-of-message byte: a valid record, but no progress. With no file and no readable
  // backup the result is fresh and the level rises from Info to Error.
  damaged.files.files[kBackup] = {0x0B};
  EXPECT_EQ(ProgressStore(kPath, damaged.files, damaged.log).Load(), kFresh);
  EXPECT_EQ(damaged.Aside(kBackup).second, Bytes{0x0B});
  ASSERT_EQ(damaged.log.Captured().size(), 1u);
  EXPECT_EQ(damaged.log.Captured()[0].level, LogLevel::Error);
}

// The progress before and after the save that is interrupted below.
const Entries kOld = nrbf::Entries(120);
// 121 entries, one more than kOld, so the two can never compare equal, and padding leaves this one
// as it is.
const Entries kNew = [] {
  Entries e = nrbf::Entries(121);
  e[0] = 3;
  return e;
}();

TEST_F(ProgressStoreTest, ASaveInterruptedAtAnyCallLeavesTheOldOrTheNewProgress) {
  for (const bool hadFile : {true, false}) {
    for (const Fault fault : {Fault::CrashBefore, Fault::CrashAfter, Fault::Fail}) {
      // Has no upper bound: each round moves the fault one call further, until a save finishes
      // before reaching it.
      for (int call = 0;; ++call) {
        SCOPED_TRACE(::testing::Message() << (hadFile ? "over a file" : "first save") << ", fault "
                                          << static_cast<int>(fault) << " at call " << call);
        TempDir folder;
        const std::string file = folder / "IdeoraData.data";
        if (hadFile) {
          // The folder then holds 50 entries as the backup and kOld as the file. Falling back to
          // the backup by mistake would give 50 padded entries, which match neither of the
          // permitted results.
          ASSERT_TRUE(ProgressStore(file, RealFileOps(), log).Save(nrbf::Entries(50)));  // becomes the backup
          ASSERT_TRUE(ProgressStore(file, RealFileOps(), log).Save(kOld));
        }
        log.StartCapture();
        FaultyFileOps files(RealFileOps());
        files.InjectAt(call, fault);
        bool saved = false;
        // The crash is an exception thrown out of the save, so the remaining steps do not run, as
        // if the process had died. `saved` then keeps its false.
        try {
          saved = ProgressStore(file, files, log).Save(kNew);
        } catch (const SimulatedCrash&) {
        }
        // The save made fewer calls than the fault's index, so it ran undisturbed and `call`
        // equals the number of calls it made. The lower limit catches a loop that ends early
        // because faults no longer strike.
        if (!files.faultHit()) {
          EXPECT_TRUE(saved);
          EXPECT_GE(call, 5) << "a save makes at least five calls";
          break;
        }
        // Some calls may fail without spoiling the save, so neither result is demanded here. What
        // must hold is that a false return and a logged error come together.
        if (fault == Fault::Fail) {
          EXPECT_EQ(saved, !LoggedError()) << "a failed save says so";
        }

        // A failed save reports that the new progress is not in place; after a
        // crash, complete new bytes on the disk are the newest progress.
        const auto& done = files.performed();
        const auto performed = [&](const FaultyFileOps::Call& c) {
          return std::find(done.begin(), done.end(), c) != done.end();
        };
        // The temporary's name is chosen during the save, so it is looked up among the calls that
        // were carried out. It also serves as the source of the expected rename.
        const auto temporary = std::find_if(done.begin(), done.end(), [&](const FaultyFileOps::Call& c) {
          return c.op == "WriteFile" && c.path.starts_with(file + ".tmp-");
        });
        const bool written = temporary != done.end();
        // Suppose the rename onto the file is the faulty call. After a crash before it, the
        // complete temporary is finished by the next load, so kNew is expected; after a plain
        // failure the player was told it was not saved, so kOld is. Testing `written` first keeps
        // `temporary` from being read when nothing was found.
        const bool inPlace = fault == Fault::Fail ? written && performed({"Rename", temporary->path, file}) : written;
        const Entries expected = inPlace ? Padded(kNew) : hadFile ? kOld : kFresh;
        EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), expected);
        // The first load may itself rename and remove files, so a second one checks that it left
        // the folder in a state that gives the same answer.
        EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), expected) << "and it stays so at the start after";
      }
    }
  }
}

TEST_F(ProgressStoreTest, AWriteCutShortAtAnyByteLeavesTheOldProgress) {
  // Saved once for all rounds: each interrupted save meets the folder as the round before left it,
  // so damage that builds up would show as well.
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(kOld));
  // 121 entries make 621 bytes, so the cuts run from 0 to 620 and no round ever writes the whole
  // stream.
  const std::size_t size = EncodeProgress(kNew).size();
  for (const bool crash : {true, false}) {
    for (std::size_t cut = 0; cut < size; ++cut) {
      log.StartCapture();
      FaultyFileOps files(RealFileOps());
      files.CutWritesAt(cut, crash);
      bool saved = false;
      try {
        saved = ProgressStore(path, files, log).Save(kNew);
      } catch (const SimulatedCrash&) {
      }
      ASSERT_EQ(ProgressStore(path, RealFileOps(), log).Load(), kOld) << (crash ? "crash" : "full disk") << " at " << cut;
      // When the write fails but the game goes on, the save has to return false and log an error.
      // After a crash nobody is left to report, so nothing more is asked than the old progress.
      if (!crash) {
        ASSERT_FALSE(saved);
        ASSERT_TRUE(LoggedError());
        ASSERT_THAT(TemporaryPaths(path, RealFileOps()), IsEmpty());
      }
    }
  }
  EXPECT_THAT(SetAside(), IsEmpty()) << "the saved file was never damaged";
}

}  // namespace
}  // namespace ideora::testing
