#pragma once
// Walks a fuzzing seed corpus in the source tree, as the tests that replay it do.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file_ops.h"

namespace ideora::testing {

// Calls fn(name, bytes) for every file of fuzz/corpus/<corpus>, each under
// its name in the trace; fails when the folder holds fewer than `atLeast`.
template <class Fn>
void ForEachCorpusFile(const std::string& corpus, int atLeast, Fn&& fn) {
  const std::filesystem::path folder = std::filesystem::path(IDEORA_SOURCE_DIR "/fuzz/corpus") / corpus;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto bytes = ReadAllBytes(entry.path().string());
    ASSERT_TRUE(bytes);
    fn(name, *bytes);
    ++files;
  }
  EXPECT_GE(files, atLeast) << "the corpus is missing from " << folder;
}

}  // namespace ideora::testing
