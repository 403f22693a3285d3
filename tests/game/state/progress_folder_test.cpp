// Progress and the folder around it: a second game on the same data folder,
// a folder that cannot be written, temporary files left by saves cut short,
// folders planted at the names a save uses, and bytes after the progress.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>

#include "game/state/progress_store.h"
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

// The progress a load hands out when it finds nothing it can read: 120 entries, each -2. The
// samples below put another number in entry 0, so a test can tell stored progress from a fresh
// start.
const Entries kFresh(120, -2);

// Builds progress that differs from a fresh one in entry 0 alone, so that one number tells which
// save a file or a load came from. It has the full 120 entries because a load pads shorter arrays,
// and a shorter sample would then no longer compare equal.
Entries Progress(std::int32_t firstEntry) {
  Entries e(120, -2);
  e[0] = firstEntry;
  return e;
}

// Reads a file without a ProgressStore, so that looking at it neither triggers a recovery nor adds
// to the log. The result is empty both when the file cannot be read and when its bytes do not
// decode.
std::optional<Entries> Stored(const std::string& file) {
  const auto bytes = ReadAllBytes(file);
  return bytes ? DecodeProgress(*bytes) : std::nullopt;
}

class ProgressFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.MuteStderr(true);
    log.StartCapture();
  }
  // Looks at the lines captured since the last StartCapture, which begins the capture anew.
  // Warnings and infos do not count, so a test can demand "no error" where a warning would be
  // acceptable.
  bool LoggedAnError() const {
    for (const auto& line : log.Captured()) {
      if (line.level == LogLevel::Error) return true;
    }
    return false;
  }

  TempDir dir;
  // Initialised from `dir`, so it has to stay declared after it: members are built in the order of
  // declaration.
  const std::string path = dir / "IdeoraData.data";
  Log log;
};

TEST_F(ProgressFolderTest, ASecondGameOnTheFolderPlaysWithTheProgressButNeverChangesIt) {
  // A named store, not a temporary: it has to live to the end of the test, because its hold on the
  // folder is what turns the others into second games.
  ProgressStore first(path, RealFileOps(), log);
  first.Load();
  ASSERT_TRUE(first.Save(Progress(3)));
  const auto before = ReadAllBytes(path);

  // The second game gets its own log, so the count of one line below covers that game alone and
  // nothing the first one said.
  Log secondLog;
  secondLog.MuteStderr(true);
  secondLog.StartCapture();
  ProgressStore second(path, RealFileOps(), secondLog);
  EXPECT_EQ(second.Load(), Progress(3));
  ASSERT_EQ(secondLog.Captured().size(), 1u) << "said once";
  EXPECT_EQ(secondLog.Captured()[0].level, LogLevel::Warning) << "a warning reaches the terminal";
  EXPECT_THAT(secondLog.Captured()[0].text, HasSubstr("another game"));
  EXPECT_THAT(secondLog.Captured()[0].text, HasSubstr(dir.path()));
  // The reason for not saving is already there after the load, before any save has been tried.
  EXPECT_FALSE(second.whyNotSaved().empty());

  // Two saves, because the second shows that refusals do not add up in the log: the count stays at
  // the one warning from the load. The byte comparison then shows that neither reached the file.
  EXPECT_FALSE(second.Save(Progress(1)));
  EXPECT_FALSE(second.Save(Progress(2)));
  EXPECT_EQ(secondLog.Captured().size(), 1u);
  EXPECT_EQ(ReadAllBytes(path), before);

  ASSERT_TRUE(first.Save(Progress(2))) << "the first game goes on saving";
  EXPECT_EQ(ProgressStore(path, RealFileOps(), secondLog).Load(), Progress(2));
  EXPECT_THAT(TemporaryPaths(path, RealFileOps()), IsEmpty());
  EXPECT_FALSE(RealFileOps().Exists(path + ".tmp"));
}

// The first store is a temporary and is destroyed at its semicolon, which gives the folder back.
// The next store saves without loading first, so a save has to be able to claim the folder by
// itself. The log stays empty, since a first start and a free folder are both nothing to report.
TEST_F(ProgressFolderTest, TheFolderIsFreeOnceTheGameHoldingItEnds) {
  { ProgressStore(path, RealFileOps(), log).Load(); }
  ProgressStore next(path, RealFileOps(), log);
  EXPECT_TRUE(next.Save(Progress(1)));
  EXPECT_TRUE(next.whyNotSaved().empty());
  EXPECT_THAT(log.Captured(), IsEmpty());
}

TEST_F(ProgressFolderTest, ASecondGameLeavesTheFirstGamesSaveInFlightAlone) {
  // A complete temporary file while the first game holds the folder is its
  // save about to be renamed: the second game may read it, never take it.
  ProgressStore first(path, RealFileOps(), log);
  ASSERT_TRUE(first.Save(Progress(1)));
  const std::string inFlight = NewTemporaryPath(path);
  // WriteFile returns an error, which is false on success; hence ASSERT_FALSE for a write that has
  // to work. The bytes are a complete stream, so nothing but the first game's hold keeps the file
  // from being taken.
  ASSERT_FALSE(RealFileOps().WriteFile(inFlight, EncodeProgress(Progress(2))));

  // The result is 2 although the file holds 1: the newest complete progress is played with even by
  // a game that may not save. Without a holder, the same load would rename the temporary over the
  // file, as the table in the next test shows.
  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), Progress(2));
  EXPECT_TRUE(RealFileOps().Exists(inFlight));
  EXPECT_EQ(Stored(path), Progress(1));
}

TEST(ProgressTemporaryFiles, TheNewestCompleteOneFinishesTheSaveAndEveryOtherIsRemoved) {
  constexpr const char* kFile = "/data/IdeoraData.data";
  const auto at = [](const char* suffix) { return std::string(kFile) + suffix; };
  const Bytes complete = EncodeProgress(Progress(3));
  const Bytes older = EncodeProgress(Progress(1));
  // The whole stream is 617 bytes. Its header takes 17 and the library record the next 67, so a
  // cut at 40 ends inside the library's name and cannot decode.
  const Bytes cut(complete.begin(), complete.begin() + 40);
  // Each case lists the temporaries lying beside a file that holds `older`. The number right after
  // ".tmp-" decides which is newer: 2-9-1 beats 1-7-1. Being newest is not enough, though: the one
  // numbered 9 is cut short, so the complete one numbered 1 is taken.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, Bytes>> temporaries;
    std::string taken;  // empty: none finishes the save
  } kCases[] = {
      {"one complete", {{at(".tmp-00000000000000000002-7-1"), complete}}, at(".tmp-00000000000000000002-7-1")},
      {"the newer of two complete",
       {{at(".tmp-00000000000000000001-7-1"), older}, {at(".tmp-00000000000000000002-9-1"), complete}},
       at(".tmp-00000000000000000002-9-1")},
      {"a newer one cut short is passed over",
       {{at(".tmp-00000000000000000001-7-1"), complete}, {at(".tmp-00000000000000000009-7-2"), cut}},
       at(".tmp-00000000000000000001-7-1")},
      {"the name older versions used", {{at(".tmp"), complete}}, at(".tmp")},
      {"any named one is newer than the old name",
       {{at(".tmp"), older}, {at(".tmp-00000000000000000001-7-1"), complete}}, at(".tmp-00000000000000000001-7-1")},
      {"only cut short ones", {{at(".tmp-00000000000000000001-7-1"), cut}, {at(".tmp"), cut}}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryFileOps files;
    files.files[kFile] = older;
    // Its bytes are cut short too, so a cleanup that matched on the prefix ".tmp" would delete it.
    // The last check of the loop looks for it again.
    files.files[at(".tmpl")] = cut;  // another name that only starts alike
    for (const auto& [name, bytes] : c.temporaries) files.files[name] = bytes;
    Log log;
    log.MuteStderr(true);
    log.StartCapture();

    // The file's own bytes are the answer unless a temporary is taken. An empty `taken` equals
    // none of the names, so in the last case this stays `older`.
    Bytes expected = older;
    for (const auto& [name, bytes] : c.temporaries) {
      if (name == c.taken) expected = bytes;
    }

    EXPECT_EQ(ProgressStore(kFile, files, log).Load(), DecodeProgress(expected).value());
    // The loaded value alone could have been read straight from the temporary. This check makes
    // sure that the file itself has changed on the disk, so the next start finds the same
    // progress.
    EXPECT_EQ(files.files[kFile], expected) << "it took the file's place";
    // Finishing a save is reported as one Info line naming the temporary. Removing leftovers that
    // were cut short is not reported at all.
    if (!c.taken.empty()) {
      ASSERT_EQ(log.Captured().size(), 1u);
      EXPECT_EQ(log.Captured()[0].level, LogLevel::Info);
      EXPECT_THAT(log.Captured()[0].text, HasSubstr(c.taken));
    } else {
      EXPECT_THAT(log.Captured(), IsEmpty());
    }
    EXPECT_THAT(TemporaryPaths(kFile, files), IsEmpty()) << "leftovers are cleaned";
    EXPECT_TRUE(files.Exists(at(".tmpl")));
  }
}

TEST(ProgressTemporaryFiles, OneThatCannotTakeTheFilesPlaceStaysUntilASaveHasPutTheProgressThere) {
  constexpr const char* kFile = "/data/IdeoraData.data";
  const std::string temporary = std::string(kFile) + ".tmp-00000000000000000002-7-1";
  MemoryFileOps memory;
  memory.files[kFile] = EncodeProgress(Progress(1));
  memory.files[temporary] = EncodeProgress(Progress(2));
  Log log;
  log.MuteStderr(true);
  log.StartCapture();
  // Index of the file call that renames the temporary into place, found by a dry run so the test
  // does not depend on how many calls a load makes before it. It stays -1 if no rename was tried.
  int renameCall = -1;
  {
    // The dry run works on a copy. Run on `memory` itself, it would finish the save and leave no
    // temporary for the real run.
    MemoryFileOps dry = memory;
    FaultyFileOps counting(dry);
    ProgressStore(kFile, counting, log).Load();
    for (std::size_t i = 0; i < counting.attempted().size(); ++i) {
      if (counting.attempted()[i].op == "Rename") renameCall = static_cast<int>(i);
    }
  }
  ASSERT_GE(renameCall, 0);
  // Drops what the dry run logged; the count of one below is for the failing load alone.
  log.StartCapture();

  FaultyFileOps files(memory);
  // Just this one call fails. The save further down goes through the same wrapper and has to
  // succeed, so the fault must not last.
  files.InjectAt(renameCall, FaultyFileOps::Fault::Fail);
  ProgressStore store(kFile, files, log);
  // The rename failed, so the file still holds 1, yet the player gets the newer 2 from the
  // temporary. The error tells that the disk is not in the state it should be.
  EXPECT_EQ(store.Load(), Progress(2));
  ASSERT_EQ(log.Captured().size(), 1u);
  EXPECT_EQ(log.Captured()[0].level, LogLevel::Error);
  EXPECT_TRUE(memory.Exists(temporary)) << "the only copy of that progress on the disk";

  ASSERT_TRUE(store.Save(Progress(3)));
  EXPECT_FALSE(memory.Exists(temporary)) << "older than the file now";
  // A temporary left behind would count as a save cut short, and this load would bring back 2 over
  // the newer 3. That is why a finished save has to remove it.
  EXPECT_EQ(ProgressStore(kFile, memory, log).Load(), Progress(3));
}

TEST_F(ProgressFolderTest, ALinkPlantedAtATemporaryNameIsNeitherWrittenThroughNorTaken) {
  TempDir elsewhere;
  const std::string victim = elsewhere / "victim";
  const Bytes victimBytes = EncodeProgress(Progress(9));  // reads as progress, to tempt the loader
  ASSERT_FALSE(RealFileOps().WriteFile(victim, victimBytes));
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(Progress(1)));
  // Covers both kinds of name, the plain ".tmp" and a numbered one. The links are made after the
  // first save, so the second save is the first to meet them.
  for (const std::string& name : {path + ".tmp", NewTemporaryPath(path)}) {
    std::filesystem::create_symlink(victim, name);
  }

  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(Progress(2)));
  EXPECT_EQ(ReadAllBytes(victim), victimBytes);
  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), Progress(2)) << "a link is no save cut short";
  // Had a planted link been renamed into place as if it were a finished save, the progress path
  // would now be a link itself. The victim is compared once more below because the load deals with
  // temporaries too.
  EXPECT_FALSE(std::filesystem::is_symlink(path));
  EXPECT_EQ(ReadAllBytes(victim), victimBytes);
  EXPECT_THAT(TemporaryPaths(path, RealFileOps()), IsEmpty()) << "the planted links are removed, not what they lead to";
}

TEST_F(ProgressFolderTest, APipeOrDeviceAtATemporaryNameNeitherHangsNorStopsTheSave) {
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(Progress(1)));
  // Opening a pipe for reading normally waits for a writer, and none ever comes here; reading
  // /dev/zero never reaches an end. A load that opened either like an ordinary file would hang,
  // and the test with it.
  ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", NewTemporaryPath(path));

  EXPECT_EQ(ProgressStore(path, RealFileOps(), log).Load(), Progress(1));
  ASSERT_TRUE(ProgressStore(path, RealFileOps(), log).Save(Progress(2)));
  EXPECT_EQ(Stored(path), Progress(2));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

TEST_F(ProgressFolderTest, FoldersAtTheNamesASaveUsesAreSteppedAround) {
  // Backup names are tried in the order .bak, .bak-2, .bak-3. With a folder at .bak the previous
  // progress goes to .bak-2; with folders at all three it is given up, but the save itself still
  // has to succeed.
  const struct {
    const char* name;
    std::vector<const char*> folders;
    const char* backup;  // where the previous progress ends up; null: nowhere
  } kCases[] = {
      {"the backup's name", {".bak"}, ".bak-2"},
      {"the old temporary name", {".tmp"}, ".bak"},
      {"every backup name", {".bak", ".bak-2", ".bak-3"}, nullptr},
      {"both", {".tmp", ".bak"}, ".bak-2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string file = folder / "IdeoraData.data";
    for (const char* name : c.folders) std::filesystem::create_directory(file + name);
    log.StartCapture();

    // Two saves are needed to see a backup: the first has nothing to keep, and the second moves
    // Progress(1) aside before Progress(2) takes its place.
    ASSERT_TRUE(ProgressStore(file, RealFileOps(), log).Save(Progress(1)));
    ASSERT_TRUE(ProgressStore(file, RealFileOps(), log).Save(Progress(2)));
    EXPECT_EQ(Stored(file), Progress(2));
    if (c.backup) {
      EXPECT_EQ(Stored(file + c.backup), Progress(1));
    }
    EXPECT_FALSE(LoggedAnError());

    // A load says where the backup went, once, and takes it when the file is gone.
    log.StartCapture();
    EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), Progress(2));
    // The usual name needs no message. Any other outcome gives one warning, with either the path
    // really used, such as the one ending in .bak-2, or the words "not kept".
    if (c.backup && std::string(c.backup) == ".bak") {
      EXPECT_THAT(log.Captured(), IsEmpty());
    } else {
      ASSERT_EQ(log.Captured().size(), 1u);
      EXPECT_EQ(log.Captured()[0].level, LogLevel::Warning);
      EXPECT_THAT(log.Captured()[0].text, HasSubstr(c.backup ? file + c.backup : "not kept"));
    }
    if (c.backup) {
      // With the file gone, the load has to find the backup under whichever name it was given. The
      // case without a backup is left out, as no Progress(1) remains to be found.
      std::filesystem::remove(file);
      EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), Progress(1));
    }
    for (const char* name : c.folders) EXPECT_TRUE(std::filesystem::is_directory(file + name)) << name;
  }
}

TEST(ProgressReadOnlyFolder, TheNewestReadableProgressIsPlayedWithAndNothingChanges) {
  constexpr const char* kFile = "/data/IdeoraData.data";
  const std::string temporary = std::string(kFile) + ".tmp-00000000000000000005-3-1";
  const Bytes damaged = {0x00, 0x01};
  // The cases go down the order of preference: a complete temporary (4) beats the file (3), the
  // file beats its backup (1), the backup stands in for a damaged file, and fresh progress is what
  // remains.
  const struct {
    const char* name;
    std::map<std::string, Bytes> files;
    Entries expected;
  } kCases[] = {
      {"the file", {{kFile, EncodeProgress(Progress(3))}, {std::string(kFile) + ".bak", EncodeProgress(Progress(1))}},
       Progress(3)},
      {"a save cut short", {{kFile, EncodeProgress(Progress(3))}, {temporary, EncodeProgress(Progress(4))}},
       Progress(4)},
      {"the backup of a damaged file", {{kFile, damaged}, {std::string(kFile) + ".bak", EncodeProgress(Progress(1))}},
       Progress(1)},
      {"nothing readable", {{kFile, damaged}}, kFresh},
      {"nothing at all", {}, kFresh},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    MemoryFileOps files;
    files.files = c.files;
    // The folder refuses with this error, and its message text is what the log is searched for
    // below, so the player learns the system's own reason.
    files.folderRefuses = std::make_error_code(std::errc::read_only_file_system);
    Log log;
    log.MuteStderr(true);
    log.StartCapture();
    ProgressStore store(kFile, files, log);

    EXPECT_EQ(store.Load(), c.expected);
    // Compares the whole map of names and contents. In a writable folder these same cases would
    // finish a save, set the damaged file aside or write fresh progress; here each of those would
    // show up as a difference.
    EXPECT_EQ(files.files, c.files) << "nothing renamed, removed or written";
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_THAT(log.Captured()[0].text, HasSubstr("cannot be saved"));
    EXPECT_THAT(log.Captured()[0].text, HasSubstr("Read-only file system"));

    // A refused save must not change what a later load returns, and neither call may repeat the
    // message: one store reports its folder once.
    EXPECT_FALSE(store.Save(Progress(7)));
    EXPECT_EQ(store.Load(), c.expected);
    EXPECT_EQ(log.Captured().size(), 1u) << "said once";
  }
}

TEST_F(ProgressFolderTest, BytesAfterACompleteProgressStreamAreIgnoredAndTheFileKept) {
  const Bytes valid = EncodeProgress(Progress(3));
  const struct {
    const char* name;
    Bytes after;
  } kCases[] = {{"one byte", {0x00}}, {"a second stream", valid}, {"a block of zeros", Bytes(4096, 0)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string file = folder / "IdeoraData.data";
    // The operator is called by its full name because Bytes is a plain std::vector here, and
    // argument-dependent lookup searches std, not nrbf.
    const Bytes content = nrbf::operator+(valid, c.after);
    ASSERT_FALSE(RealFileOps().WriteFile(file, content));
    log.StartCapture();

    EXPECT_EQ(ProgressStore(file, RealFileOps(), log).Load(), Progress(3));
    EXPECT_EQ(ReadAllBytes(file), content) << "kept as it is";
    // Counts the folder's entries; a default-constructed iterator marks the end. One entry means
    // no backup, no temporary and no file set aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "nothing set aside";
    ASSERT_EQ(log.Captured().size(), 1u);
    EXPECT_EQ(log.Captured()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.Captured()[0].text, HasSubstr(file));
    // The message counts the surplus bytes, not the file's size: a second stream gives "617 bytes"
    // although the file is 1234 bytes long.
    EXPECT_THAT(log.Captured()[0].text, HasSubstr(std::to_string(c.after.size()) + " bytes"));
  }
}

}  // namespace
}  // namespace ideora::testing
