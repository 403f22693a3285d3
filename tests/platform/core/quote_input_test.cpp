#include "platform/core/quote_input.h"

#include <gtest/gtest.h>

#include <string>

namespace ideora {
namespace {

TEST(QuoteInput, ShortInputIsQuotedWholeAndLongInputIsCutBetweenCharacters) {
  const std::string x64(64, 'x'), x63(63, 'x');
  std::string cjk;  // 22 characters of 3 bytes: the cut falls inside the 22nd
  for (int i = 0; i < 22; ++i) cjk += "\u5173";
  const struct {
    std::string input;
    std::string quoted;
  } cases[] = {
      {"", "''"},
      {"swipe", "'swipe'"},
      {"two\nlines\t\x7f", "'two\\x0alines\\x09\\x7f'"},
      {x64, "'" + x64 + "'"},
      {x64 + "y", "'" + x64 + "\u2026' (65 bytes)"},
      {x63 + "\u00e9", "'" + x63 + "\u2026' (65 bytes)"},
      {cjk, "'" + cjk.substr(0, 63) + "\u2026' (66 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteInput(c.input), c.quoted) << c.input;
  const std::string huge(64u << 20, 'k');
  EXPECT_EQ(QuoteInput(huge), "'" + std::string(64, 'k') + "\u2026' (67108864 bytes)");
}

}  // namespace
}  // namespace ideora
