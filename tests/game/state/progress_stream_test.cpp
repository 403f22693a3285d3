// The progress file's byte layout: our own writer's exact bytes, the layouts
// other writers may use, and refusal of anything damaged.
#include "game/state/progress_stream.h"

#include <gmock/gmock.h>

#include <cctype>
#include <climits>
#include <string_view>

#include "tests/game/state/progress_samples.h"

namespace ideora::testing {
namespace {

using nrbf::Bytes;

Bytes FromHex(std::string_view hex) {
  Bytes out;
  int high = -1;
  for (const char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (high < 0) {
      high = nibble;
    } else {
      out.push_back(static_cast<std::uint8_t>(high << 4 | nibble));
      high = -1;
    }
  }
  return out;
}

// A fresh file as our writer emits it, record by record.
constexpr std::string_view kFreshFileHex =
    // header: root object 1, no header objects, version 1.0
    "00 01000000 ffffffff 01000000 00000000"
    // library 2 and its 61-byte name "Ideora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
    "0c 02000000 3d"
    "49 64 65 6f 72 61 2c 20 56 65 72 73 69 6f 6e 3d 31 2e 30 2e 30 2e 30 2c 20 43 75 6c 74 75 72"
    "65 3d 6e 65 75 74 72 61 6c 2c 20 50 75 62 6c 69 63 4b 65 79 54 6f 6b 65 6e 3d 6e 75 6c 6c"
    // class 1 "ZentrixData" of library 2, one member "leveldata": array of Int32
    "05 01000000 0b 5a 65 6e 74 72 69 78 44 61 74 61 01000000"
    "09 6c 65 76 65 6c 64 61 74 61 07 08 02000000"
    // leveldata refers to object 3
    "09 03000000"
    // object 3: 120 Int32 entries, all -2
    "0f 03000000 78000000 08"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    "feffffff feffffff feffffff feffffff feffffff feffffff feffffff feffffff"
    // message end
    "0b";

TEST(ProgressStream, FreshProgressIsWrittenAsTheseBytes) {
  const std::vector<std::int32_t> fresh(120, -2);
  const Bytes golden = FromHex(kFreshFileHex);
  ASSERT_EQ(golden.size(), 617u);  // 550 bytes plus the 67-byte library record
  EXPECT_EQ(EncodeProgress(fresh), golden);
  EXPECT_EQ(DecodeProgress(golden), fresh);
}

TEST(ProgressStream, ArraysOfAnyLengthComeBackAsStored) {
  for (const std::size_t length : {0u, 1u, 44u, 119u, 120u, 200u}) {
    std::vector<std::int32_t> entries = nrbf::Entries(length);
    if (length > 1) {
      entries.front() = INT_MIN;  // every byte of an entry matters
      entries.back() = INT_MAX;
    }
    const Bytes bytes = EncodeProgress(entries);
    EXPECT_EQ(bytes, nrbf::Canonical(entries)) << length;  // the samples below start from this layout
    EXPECT_EQ(DecodeProgress(bytes), entries) << length;
  }
}

TEST(ProgressStream, LayoutsOfOtherWritersAreRead) {
  for (const auto& sample : nrbf::LegalVariants()) {
    EXPECT_EQ(DecodeProgress(sample.bytes), sample.entries) << sample.name;
  }
}

TEST(ProgressStream, DamagedStreamsAreRefused) {
  for (const auto& sample : nrbf::DamagedStreams()) {
    EXPECT_EQ(DecodeProgress(sample.bytes), std::nullopt) << sample.name;
  }
}

TEST(ProgressStream, EveryCutShortStreamIsRefused) {
  for (const auto& sample : nrbf::LegalVariants()) {
    if (sample.bytes.size() > 4096) continue;  // the long library names add nothing but time
    for (std::size_t length = 0; length < sample.bytes.size(); ++length) {
      const std::span<const std::uint8_t> prefix(sample.bytes.data(), length);
      ASSERT_EQ(DecodeProgress(prefix), std::nullopt) << sample.name << " cut to " << length << " bytes";
    }
  }
}

}  // namespace
}  // namespace ideora::testing
