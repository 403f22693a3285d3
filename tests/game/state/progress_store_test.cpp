// Loading and saving progress: a first start, padding, recovery from files that
// cannot be read (never losing progress silently), and saves interrupted at
// every call and every byte.
#include "game/state/progress_store.h"

#include <gmock/gmock.h>

#include <algorithm>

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

const Entries kFresh(120, -2);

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

  static std::optional<Entries> Stored(const std::string& file) {
    const auto bytes = ReadAllBytes(file);
    return bytes ? DecodeProgress(*bytes) : std::nullopt;
  }
  bool LoggedError() const {
    return std::any_of(log.Captured().begin(), log.Captured().end(),
                       [](const LogLine& line) { return line.level == LogLevel::Error; });
  }

  TempDir dir;
  const std::string path = dir / "IdeoraData.data";
  Log log;
};

TEST_F(ProgressStoreTest, FirstStartSavesFreshProgress) {
  EXPECT_EQ(LoadProgress(path, RealFileOps(), log), kFresh);
  EXPECT_EQ(Stored(path), kFresh);
  EXPECT_THAT(log.Captured(), IsEmpty());
}

TEST_F(ProgressStoreTest, ShorterArraysArePaddedAndLongerOnesKeepTheirLength) {
  for (const std::size_t length : {0u, 1u, 44u, 119u, 120u, 200u}) {
    const Entries entries = nrbf::Entries(length);
    ASSERT_TRUE(SaveProgress(path, entries, RealFileOps(), log));
    EXPECT_EQ(LoadProgress(path, RealFileOps(), log), Padded(entries)) << length;
    EXPECT_EQ(Stored(path), entries) << "loading rewrites nothing";
  }
  EXPECT_THAT(log.Captured(), IsEmpty());
}

TEST_F(ProgressStoreTest, ADamagedFileOnDiskIsKeptAsideAndNamedInTheLog) {
  const Bytes garbage = {0x00, 0x01, 0x02};
  ASSERT_FALSE(RealFileOps().WriteFile(path, garbage));
  EXPECT_EQ(LoadProgress(path, RealFileOps(), log), kFresh);
  EXPECT_EQ(Stored(path), kFresh);
  EXPECT_EQ(ReadAllBytes(path + ".bad"), garbage);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_THAT(log.Captured()[0].text, HasSubstr(path + ".bad"));

  ASSERT_TRUE(SaveProgress(path, nrbf::Entries(120), RealFileOps(), log));
  EXPECT_EQ(ReadAllBytes(path + ".bad"), garbage) << "later saves leave the damaged file alone";
}

// Contents that cannot be read as progress: the damaged table, every cut of a
// valid file, and a valid file whose reading fails.
struct Unreadable {
  std::string name;
  Bytes bytes;
  bool readFails = false;
};

std::vector<Unreadable> UnreadableFiles() {
  std::vector<Unreadable> out;
  for (auto& sample : nrbf::DamagedStreams()) out.push_back({sample.name, std::move(sample.bytes)});
  const Bytes valid = EncodeProgress(nrbf::Entries(44));
  for (std::size_t length = 0; length < valid.size(); ++length) {
    out.push_back({"cut to " + std::to_string(length), Bytes(valid.begin(), valid.begin() + length)});
  }
  out.push_back({"read error", valid, true});
  return out;
}

constexpr const char* kPath = "/data/IdeoraData.data";
const std::string kBackup = std::string(kPath) + ".bak";

struct Recovery {
  MemoryFileOps files;
  Log log;
  Recovery() {
    log.MuteStderr(true);
    log.StartCapture();
  }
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

    EXPECT_EQ(LoadProgress(kPath, r.files, r.log), Padded(older));
    EXPECT_EQ(r.files.files[std::string(kPath) + ".bad"], damaged.bytes);
    EXPECT_FALSE(r.files.Exists(kPath)) << "the next save must not rotate it into the backup";
    ASSERT_EQ(r.log.Captured().size(), 1u);
    EXPECT_EQ(r.log.Captured()[0].level, LogLevel::Info);
    EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(kBackup));
    EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(std::string(kPath) + ".bad"));
  }
}

TEST(ProgressRecovery, WithNoReadableBackupFilesAreKeptAsideAndProgressStartsFresh) {
  const Unreadable damagedBackup{"backup with a trailing byte", nrbf::operator+(EncodeProgress(kFresh), Bytes{0})};
  for (const Unreadable& damaged : UnreadableFiles()) {
    for (const bool withBackup : {false, true}) {
      SCOPED_TRACE(damaged.name + (withBackup ? ", damaged backup" : ", no backup"));
      Recovery r;
      r.Put(kPath, damaged);
      if (withBackup) r.Put(kBackup, damagedBackup);

      EXPECT_EQ(LoadProgress(kPath, r.files, r.log), kFresh);
      EXPECT_EQ(DecodeProgress(r.files.files[kPath]), kFresh) << "fresh progress is saved";
      EXPECT_EQ(r.files.files[std::string(kPath) + ".bad"], damaged.bytes);
      if (withBackup) {
        EXPECT_EQ(r.files.files[kBackup + ".bad"], damagedBackup.bytes);
      }
      ASSERT_EQ(r.log.Captured().size(), 1u);
      EXPECT_EQ(r.log.Captured()[0].level, LogLevel::Error);
      EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(std::string(kPath) + ".bad"));
      if (withBackup) {
        EXPECT_THAT(r.log.Captured()[0].text, HasSubstr(kBackup + ".bad"));
      }
    }
  }
}

TEST(ProgressRecovery, AMissingFileWithABackupIsASaveCutBetweenItsRenames) {
  const Entries older = nrbf::Entries(119);
  Recovery good;
  good.files.files[kBackup] = EncodeProgress(older);
  EXPECT_EQ(LoadProgress(kPath, good.files, good.log), Padded(older));
  ASSERT_EQ(good.log.Captured().size(), 1u);
  EXPECT_EQ(good.log.Captured()[0].level, LogLevel::Info);

  Recovery damaged;
  damaged.files.files[kBackup] = {0x0B};
  EXPECT_EQ(LoadProgress(kPath, damaged.files, damaged.log), kFresh);
  EXPECT_EQ(damaged.files.files[kBackup + ".bad"], Bytes{0x0B});
  ASSERT_EQ(damaged.log.Captured().size(), 1u);
  EXPECT_EQ(damaged.log.Captured()[0].level, LogLevel::Error);
}

// The progress before and after the save that is interrupted below.
const Entries kOld = nrbf::Entries(120);
const Entries kNew = [] {
  Entries e = nrbf::Entries(121);
  e[0] = 3;
  return e;
}();

TEST_F(ProgressStoreTest, ASaveInterruptedAtAnyCallLeavesTheOldOrTheNewProgress) {
  for (const bool hadFile : {true, false}) {
    for (const Fault fault : {Fault::CrashBefore, Fault::CrashAfter, Fault::Fail}) {
      for (int call = 0;; ++call) {
        SCOPED_TRACE(::testing::Message() << (hadFile ? "over a file" : "first save") << ", fault "
                                          << static_cast<int>(fault) << " at call " << call);
        TempDir folder;
        const std::string file = folder / "IdeoraData.data";
        if (hadFile) {
          ASSERT_TRUE(SaveProgress(file, nrbf::Entries(50), RealFileOps(), log));  // becomes the backup
          ASSERT_TRUE(SaveProgress(file, kOld, RealFileOps(), log));
        }
        log.StartCapture();
        FaultyFileOps files(RealFileOps());
        files.InjectAt(call, fault);
        bool saved = false;
        try {
          saved = SaveProgress(file, kNew, files, log);
        } catch (const SimulatedCrash&) {
        }
        if (!files.faultHit()) {
          EXPECT_TRUE(saved);
          EXPECT_GE(call, 5) << "a save makes at least five calls";
          break;
        }
        if (fault == Fault::Fail) {
          EXPECT_EQ(saved, !LoggedError()) << "a failed save says so";
        }

        const auto& done = files.performed();
        const bool renamed =
            std::find(done.begin(), done.end(), FaultyFileOps::Call{"Rename", TemporaryPath(file), file}) != done.end();
        const Entries expected = renamed ? Padded(kNew) : hadFile ? kOld : kFresh;
        EXPECT_EQ(LoadProgress(file, RealFileOps(), log), expected);
      }
    }
  }
}

TEST_F(ProgressStoreTest, AWriteCutShortAtAnyByteLeavesTheOldProgress) {
  ASSERT_TRUE(SaveProgress(path, kOld, RealFileOps(), log));
  const std::size_t size = EncodeProgress(kNew).size();
  for (const bool crash : {true, false}) {
    for (std::size_t cut = 0; cut < size; ++cut) {
      log.StartCapture();
      FaultyFileOps files(RealFileOps());
      files.CutWritesAt(cut, crash);
      bool saved = false;
      try {
        saved = SaveProgress(path, kNew, files, log);
      } catch (const SimulatedCrash&) {
      }
      ASSERT_EQ(LoadProgress(path, RealFileOps(), log), kOld) << (crash ? "crash" : "full disk") << " at " << cut;
      if (!crash) {
        ASSERT_FALSE(saved);
        ASSERT_TRUE(LoggedError());
        ASSERT_FALSE(RealFileOps().Exists(TemporaryPath(path)));
      }
    }
  }
  EXPECT_FALSE(RealFileOps().Exists(path + ".bad")) << "the saved file was never damaged";
}

}  // namespace
}  // namespace ideora::testing
