// Replays the fuzzer's seed corpus, including every input that ever crashed
// the reader, in the normal build: ok-* files read, bad-* files are refused,
// and whatever reads comes back unchanged after our writer has written it.
#include <gmock/gmock.h>

#include <filesystem>

#include "game/state/progress_stream.h"
#include "platform/files/file_ops.h"

namespace ideora::testing {
namespace {

TEST(ProgressCorpus, EveryFileIsReadOrRefusedAsItsNameSays) {
  const std::filesystem::path folder = IDEORA_SOURCE_DIR "/fuzz/corpus/progress";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto bytes = ReadAllBytes(entry.path().string());
    ASSERT_TRUE(bytes);
    const auto entries = DecodeProgress(*bytes);
    if (name.starts_with("ok-")) {
      EXPECT_TRUE(entries);
    } else if (name.starts_with("bad-")) {
      EXPECT_FALSE(entries);
    }
    if (entries) {
      EXPECT_EQ(DecodeProgress(EncodeProgress(*entries)), entries);
    }
    ++files;
  }
  EXPECT_GE(files, 50) << "the corpus is missing from " << folder;
}

}  // namespace
}  // namespace ideora::testing
