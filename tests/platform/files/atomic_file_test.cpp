// Safe saving: the new bytes are on the disk before they take the file's
// name, the previous file is kept as the backup without ever leaving its name,
// a failed step leaves the previous file in place, and links are written through.
#include "platform/files/atomic_file.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/platform/files/faulty_file_ops.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Call = FaultyFileOps::Call;

// Each test runs on a fixture object of its own, so the folder, the log and the paths start fresh,
// and nothing one test saves is seen by the next.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests below provoke errors on purpose and count the captured messages, so the capture has to
    // run before the first save.
    log.MuteStderr(true);
    log.StartCapture();
  }

  std::optional<Bytes> Content(const std::string& file) { return ReadAllBytes(file); }
  // Looks through the real operations even when the save went through FaultyFileOps, so an
  // injected fault cannot hide a leftover and the look adds nothing to the recorded calls.
  static bool NoTemporaryLeft(const std::string& file) { return TemporaryPaths(file, RealFileOps()).empty(); }

  // Members are initialised in the order they are declared, so `dir` must stay above `path`, which
  // is built from it.
  TempDir dir;
  const std::string path = dir / "save.data";
  // The two contents differ in length and in every byte, so a mixed or cut file equals neither of
  // them.
  const Bytes previous = {1, 2, 3};
  const Bytes next = {4, 5, 6, 7};
  Log log;
};

TEST_F(AtomicFileTest, EachSaveKeepsTheFileBeforeItAsBackup) {
  // Three rounds are needed to see the backup replaced: the second save makes {1} the backup, and
  // the third must put {2, 2} in its place.
  for (const Bytes& bytes : {Bytes{1}, Bytes{2, 2}, Bytes{3, 3, 3}}) {
    ASSERT_TRUE(SaveAtomically(path, bytes, RealFileOps(), log));
  }
  EXPECT_EQ(Content(path), (Bytes{3, 3, 3}));
  EXPECT_EQ(Content((path + ".bak")), (Bytes{2, 2}));
  EXPECT_TRUE(NoTemporaryLeft(path));
  EXPECT_THAT(log.Captured(), ::testing::IsEmpty());
}

TEST_F(AtomicFileTest, NewBytesReachTheDiskBeforeTheyTakeTheName) {
  // The first save bypasses the recorder, so the calls checked below belong to one save over an
  // existing file.
  ASSERT_TRUE(SaveAtomically(path, previous, RealFileOps(), log));
  FaultyFileOps files(RealFileOps());
  ASSERT_TRUE(SaveAtomically(path, next, files, log));

  const auto& calls = files.performed();
  // A call that was not made gets the index calls.size(). That is why `syncFolder` is first
  // checked against `end`: once it is known to be real, the chain of smaller-than checks proves
  // that each call before it was made too.
  const auto at = [&](const Call& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  // The temporary name is new for every save, so it is taken from the recorded write instead of
  // being spelled out here.
  const auto written = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.op == "WriteFile"; });
  ASSERT_NE(written, calls.end());
  const std::string temporary = written->path;
  EXPECT_TRUE(temporary.starts_with(path + ".tmp-")) << temporary;
  const auto keepPrevious = at({"Link", path, (path + ".bak")});
  const auto lastWrite = at({"WriteFile", temporary, ""});
  const auto sync = at({"SyncFile", temporary, ""});
  const auto takeName = at({"Rename", temporary, path});
  const auto syncFolder = at({"SyncFolder", dir.path(), ""});
  const auto end = static_cast<std::ptrdiff_t>(calls.size());
  ASSERT_LT(syncFolder, end) << "the folder holding the new name is synced";
  EXPECT_LT(keepPrevious, lastWrite) << "the backup is made before the new bytes are complete";
  EXPECT_LT(lastWrite, sync);
  EXPECT_LT(sync, takeName);
  EXPECT_LT(takeName, syncFolder);
  for (const Call& call : calls) {
    // For a rename, `path` is the old name and `to` the new one, so the temporary file taking over
    // the name does not match here.
    EXPECT_FALSE(call.op == "Rename" && call.path == path) << "the file never leaves its name, even for a moment";
    EXPECT_FALSE(call.op == "Remove" && call.path == path);
  }
}

TEST_F(AtomicFileTest, ACrashAtAnyCallLeavesTheFileUnderItsNameWithOneOfItsContents) {
  for (const auto fault : {FaultyFileOps::Fault::CrashBefore, FaultyFileOps::Fault::CrashAfter}) {
    // There is no upper bound because the save itself sets it: a round whose index the save never
    // reaches leaves faultHit() false and ends the loop. If a save makes seven calls, 0 to 6,
    // round 7 runs undisturbed and is still checked before the break.
    for (int call = 0;; ++call) {
      SCOPED_TRACE(::testing::Message() << "crash " << (fault == FaultyFileOps::Fault::CrashBefore ? "before" : "after")
                                        << " call " << call);
      // A crash can leave a temporary file or a backup behind, so each round needs a folder of its
      // own.
      TempDir fresh;
      const std::string file = fresh / "save.data";
      ASSERT_TRUE(SaveAtomically(file, previous, RealFileOps(), log));
      FaultyFileOps files(RealFileOps());
      files.InjectAt(call, fault);
      try {
        SaveAtomically(file, next, files, log);
      } catch (const SimulatedCrash&) {
      }
      const auto content = Content(file);
      ASSERT_TRUE(content);
      EXPECT_TRUE(*content == previous || *content == next);
      const auto backup = Content((file + ".bak"));
      // No backup is a valid result, since the crash may come before the link is made. A backup
      // that exists must hold the complete previous bytes, never the new ones.
      EXPECT_TRUE(!backup || *backup == previous);
      if (!files.faultHit()) break;
    }
  }
}

TEST_F(AtomicFileTest, AFailedStepLeavesThePreviousFileInPlace) {
  // Calls of a save over an existing file, by their index (0 looks for the previous file).
  const struct {
    // The index is the one InjectAt counts by, so adding, dropping or reordering calls in a save
    // means renumbering this table and the 6 in the folder sync test.
    int call;
    const char* step;
  } kSteps[] = {{1, "remove the older backup"},
                {2, "keep the previous file as backup"},
                {3, "write the temporary file"},
                {4, "flush it"},
                {5, "rename the temporary file"}};
  // The binding goes by position and not by member name: here `step` is the call index and `name`
  // the text.
  for (const auto& [step, name] : kSteps) {
    SCOPED_TRACE(name);
    TempDir fresh;
    const std::string file = fresh / "save.data";
    ASSERT_TRUE(SaveAtomically(file, previous, RealFileOps(), log));
    // All rounds share one log, and each expects exactly one message, so the capture starts again
    // after the setup save.
    log.StartCapture();
    FaultyFileOps files(RealFileOps());
    files.InjectAt(step, FaultyFileOps::Fault::Fail);

    EXPECT_FALSE(SaveAtomically(file, next, files, log));
    EXPECT_EQ(Content(file), previous);
    // When the flush or the rename fails, the temporary file already exists, so the save has to
    // remove it. The fault hits a single index, which lets that clean-up call through.
    EXPECT_TRUE(NoTemporaryLeft(file));
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
    EXPECT_THAT(log.Captured()[0].text, ::testing::HasSubstr(file));
    // Nothing is tried twice: above all, a failed flush is not retried.
    const auto& calls = files.attempted();
    // Uses the attempted calls because a failed one is missing from performed(). Two calls are
    // equal only if operation and paths all match, so removing the older backup and then the
    // temporary file is not a repeat.
    for (auto call = calls.begin(); call != calls.end(); ++call) {
      EXPECT_EQ(std::find(call + 1, calls.end(), *call), calls.end()) << call->op << " " << call->path;
    }
  }
}

TEST_F(AtomicFileTest, AFailedFolderSyncIsReportedWithTheNewFileInPlace) {
  ASSERT_TRUE(SaveAtomically(path, previous, RealFileOps(), log));
  FaultyFileOps files(RealFileOps());
  // Index 5 is the rename, so 6 is the folder sync after it. By then the new file has its name,
  // and false from a save therefore does not prove that the old content is still there.
  files.InjectAt(6, FaultyFileOps::Fault::Fail);
  EXPECT_FALSE(SaveAtomically(path, next, files, log));
  // The failed sync is not among the performed calls, which makes the rename the last one.
  EXPECT_EQ(files.performed().back().op, "Rename");
  EXPECT_EQ(files.performed().back().to, path);
  EXPECT_EQ(Content(path), next);
  EXPECT_EQ(Content((path + ".bak")), previous);
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
}

TEST_F(AtomicFileTest, FirstSaveWritesTheFileWithoutBackup) {
  ASSERT_TRUE(SaveAtomically(path, next, RealFileOps(), log));
  EXPECT_EQ(Content(path), next);
  EXPECT_FALSE(RealFileOps().Exists((path + ".bak")));
  EXPECT_TRUE(NoTemporaryLeft(path));
}

TEST_F(AtomicFileTest, ASaveThroughASymbolicLinkReplacesWhereItLeadsAndTheLinkStays) {
  TempDir elsewhere;
  const std::string target = elsewhere / "real.data";
  // WriteFile returns an error code that is true on failure, so ASSERT_FALSE means the write
  // succeeded.
  ASSERT_FALSE(RealFileOps().WriteFile(target, previous));
  std::filesystem::create_symlink(target, path);

  ASSERT_TRUE(SaveAtomically(path, next, RealFileOps(), log));
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(std::filesystem::read_symlink(path), target);
  EXPECT_EQ(Content(target), next);
  EXPECT_EQ(Content((target + ".bak")), previous) << "the backup sits beside the file it keeps";
  EXPECT_TRUE(NoTemporaryLeft(target));
  EXPECT_FALSE(RealFileOps().Exists((path + ".bak")));
}

TEST_F(AtomicFileTest, ALinkToAnythingButARegularFileIsReplacedAndItsTargetLeftAlone) {
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_symlink(pipe, path);

  ASSERT_TRUE(SaveAtomically(path, next, RealFileOps(), log));
  // is_symlink looks at the name itself and does not follow it, so this proves a file now stands
  // where the link was.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Content(path), next);
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(AtomicFileTest, AFileIsOnlyEverWrittenAsANewFileNeverThroughWhatIsPlantedAtItsName) {
  const std::string victim = dir / "victim";
  ASSERT_FALSE(RealFileOps().WriteFile(victim, previous));
  const struct {
    const char* name;
    // An ASSERT inside one of these functions leaves only that function, not the test.
    std::function<void(const std::string&)> plant;
  } kCases[] = {
      {"a file", [&](const std::string& at) { ASSERT_FALSE(RealFileOps().WriteFile(at, previous)); }},
      {"a link to a file", [&](const std::string& at) { std::filesystem::create_symlink(victim, at); }},
      {"a link to nothing", [&](const std::string& at) { std::filesystem::create_symlink(dir / "nothing", at); }},
      {"a pipe, which would block the open", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
      {"a link to a device", [](const std::string& at) { std::filesystem::create_symlink("/dev/null", at); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // `c` must stay a reference: its distance from the start of the array gives the number,
    // planted-0 to planted-4. Nothing planted is removed, so every case needs its own name.
    const std::string at = dir / ("planted-" + std::to_string(&c - kCases));
    c.plant(at);
    EXPECT_EQ(RealFileOps().WriteFile(at, next), std::errc::file_exists);
    EXPECT_EQ(Content(victim), previous);
    // Had the write followed the dangling link, it would have created this file.
    EXPECT_FALSE(RealFileOps().Exists(dir / "nothing"));
  }
}

TEST_F(AtomicFileTest, EveryTemporaryNameIsNewAndTheNewerSortsFirst) {
  const std::string first = NewTemporaryPath(path);
  // Neither name has a file yet, so the second cannot be new merely because the first was found on
  // the disk.
  const std::string second = NewTemporaryPath(path);
  EXPECT_NE(first, second);
  // TemporaryPaths lists what is in the folder, so both names must become files first.
  for (const std::string& name : {first, second}) ASSERT_FALSE(RealFileOps().WriteFile(name, next));
  EXPECT_EQ(TemporaryPaths(path, RealFileOps()), (std::vector<std::string>{second, first}));
}

TEST_F(AtomicFileTest, RealOperationsReportWhatWentWrong) {
  const std::string inMissingFolder = dir / "missing/save.data";
  EXPECT_FALSE(SaveAtomically(inMissingFolder, next, RealFileOps(), log));
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_THAT(log.Captured()[0].text, ::testing::HasSubstr("No such file or directory"));
  EXPECT_FALSE(RealFileOps().Exists(inMissingFolder));
  // A file that cannot be read gives nullopt, which keeps it apart from an empty file.
  EXPECT_EQ(ReadAllBytes(inMissingFolder), std::nullopt);
  EXPECT_EQ(ReadAllBytes(dir.path()), std::nullopt) << "a folder is no file";
}

}  // namespace
}  // namespace ideora::testing
