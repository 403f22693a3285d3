// Replays the fuzzer's seed corpus, including every input that ever crashed
// the reader, in the normal build: ok-* files read, bad-* files are refused,
// and whatever reads comes back unchanged after our writer has written it.
#include <gmock/gmock.h>

#include "game/state/progress_stream.h"
#include "tests/support/corpus.h"

namespace ideora::testing {
namespace {

TEST(ProgressCorpus, EveryFileIsReadOrRefusedAsItsNameSays) {
  ForEachCorpusFile("progress", 50, [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto entries = DecodeProgress(bytes);
    if (name.starts_with("ok-")) {
      EXPECT_TRUE(entries);
    } else if (name.starts_with("bad-")) {
      EXPECT_FALSE(entries);
    }
    if (entries) {
      EXPECT_EQ(DecodeProgress(EncodeProgress(*entries)), entries);
    }
  });
}

}  // namespace
}  // namespace ideora::testing
