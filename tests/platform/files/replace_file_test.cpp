// Replacing a file never opens what stands at its name: a pipe, a link or an
// older file is replaced by a file made fresh, and a write that fails leaves
// whatever was there as it was, with no new file beside it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <system_error>
#include <vector>

#include "platform/files/file_ops.h"
#include "platform/files/replace_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
// Much longer than kOld, so leftover old bytes or a short write would show, and long enough to be
// cut in half by the size limit below.
const std::vector<std::uint8_t> kNew(5000, 'n');

// Lists entries by their own names, links included, without following them. A set makes the
// comparison independent of the order in which the folder is read.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ReplaceFile, WhateverStandsAtTheNameIsReplacedByAFreshFileNeverWrittenThrough) {
  struct Case {
    const char* name;
    std::function<void(const TempDir&, const std::string& at)> plant;
    // The complete listing expected afterwards, so a leftover temporary file fails the case, and
    // so does a "gone" created through the dangling link. "other" and "pipe" in it also switch on
    // the checks of those targets below.
    std::set<std::string> namesAfter;
  };
  const Case cases[] = {
      {"nothing", [](const TempDir&, const std::string&) {}, {"file"}},
      {"an older file", [](const TempDir&, const std::string& at) { ASSERT_FALSE(RealFileOps().WriteFile(at, kOld)); },
       {"file"}},
      // Opened for writing, a pipe with no reader blocks for ever.
      {"a pipe", [](const TempDir&, const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, {"file"}},
      {"a link to another file",
       [](const TempDir& dir, const std::string& at) {
         ASSERT_FALSE(RealFileOps().WriteFile(dir / "other", kOld));
         fs::create_symlink(dir / "other", at);
       },
       {"file", "other"}},
      {"a link to nowhere", [](const TempDir& dir, const std::string& at) { fs::create_symlink(dir / "gone", at); },
       {"file"}},
      {"a link to a pipe",
       [](const TempDir& dir, const std::string& at) {
         ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
         fs::create_symlink(dir / "pipe", at);
       },
       {"file", "pipe"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "file";
    c.plant(dir, path);
    ASSERT_FALSE(ReplaceFile(path, kNew));
    // symlink_status does not follow links. Asking about the path directly would also accept a
    // link that leads to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(ReadAllBytes(path), kNew);
    EXPECT_EQ(Names(dir.path()), c.namesAfter) << "nothing left beside it";
    if (c.namesAfter.contains("other")) {
      EXPECT_EQ(ReadAllBytes(dir / "other"), kOld) << "the file the link led to is untouched";
    }
    if (c.namesAfter.contains("pipe")) {
      EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    }
  }
}

TEST(ReplaceFile, AFailedWriteLeavesWhatWasThereAndNothingBesideIt) {
  TempDir dir;
  const std::string file = dir / "file", folder = dir / "folder";
  ASSERT_FALSE(RealFileOps().WriteFile(file, kOld));
  fs::create_directory(folder);
  fs::create_directory(dir / "locked");
  // Mode 0500 allows listing and entering the folder but not creating files in it, which is what
  // the permission case needs.
  ASSERT_EQ(chmod((dir / "locked").c_str(), 0500), 0);
  // Taken after the setup, so it holds "file", "folder" and "locked". Every failed replacement
  // must leave exactly these three.
  const std::set<std::string> before = Names(dir.path());
  struct Case {
    const char* name;
    std::string path;
    std::errc expected;
  };
  std::vector<Case> cases = {
      {"a folder at the name", folder, std::errc::is_a_directory},
      {"a missing folder", dir / "missing/file", std::errc::no_such_file_or_directory},
  };
  // Root may write anywhere.
  if (geteuid() != 0) cases.push_back({"a folder without write permission", dir / "locked/file", std::errc::permission_denied});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::error_code error = ReplaceFile(c.path, kNew);
    // Comparing with std::errc goes by the portable meaning of the error, so the system's own code
    // for it matches.
    EXPECT_TRUE(error == c.expected) << error.message();
    EXPECT_EQ(Names(dir.path()), before);
    // Names() sees only the top level, so a file that ended up inside the folder has to be looked
    // for separately.
    EXPECT_TRUE(fs::is_empty(folder));
  }
  {
    SCOPED_TRACE("a write cut short, as on a full disk");
    // The limit is 2500 of the 5000 bytes, so the write starts and then fails partway. It reports
    // file_too_large, where a full disk would report no space. The object lives only for this
    // block, which keeps the limit to this one replacement.
    const FileSizeLimit limit(kNew.size() / 2);
    const std::error_code error = ReplaceFile(file, kNew);
    EXPECT_TRUE(error == std::errc::file_too_large) << error.message();
  }
  EXPECT_EQ(ReadAllBytes(file), kOld) << "the older file keeps its bytes";
  EXPECT_EQ(Names(dir.path()), before);
  chmod((dir / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace ideora::testing
