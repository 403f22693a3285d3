/*
 * Checks ParseWholeNumber from a table: each row gives a text, the lowest and highest value
 * allowed, and the number expected, or nullopt for a refusal. Both ends belong to the range: from
 * 0 to 3, "0" and "3" are taken and "4" is not.
 */
#include "app/number_option.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace ideora {
namespace {

TEST(NumberOption, OnlyAWholeDecimalNumberInItsRangeIsTaken) {
  // The twenty-digit row is too large for long long itself, and must be refused rather than
  // clamped to LLONG_MAX, which its range allows.
  const struct {
    const char* text;
    long long min, max;
    std::optional<long long> value;
  } cases[] = {
      {"3", 0, 3, 3},
      {"0", 0, 3, 0},
      {"007", 0, 10, 7},
      {"-5", -10, 10, -5},
      {"9223372036854775807", 0, LLONG_MAX, LLONG_MAX},
      {"4", 0, 3, std::nullopt},
      {"-1", 0, 3, std::nullopt},
      {"", 0, 3, std::nullopt},
      {"x", 0, 3, std::nullopt},
      {"3x", 0, 3, std::nullopt},
      {" 3", 0, 3, std::nullopt},
      {"3 ", 0, 3, std::nullopt},
      {"+3", 0, 3, std::nullopt},
      {"1e3", 0, 5000, std::nullopt},
      {"2.5", 0, 3, std::nullopt},
      {"0x10", 0, 100, std::nullopt},
      {"99999999999999999999", 0, LLONG_MAX, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace ideora
