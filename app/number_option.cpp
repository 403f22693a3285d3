/*
 * Parses a whole number by letting from_chars read as far as it can, then refusing leftovers,
 * overflow and out-of-range values.
 */
#include "app/number_option.h"

#include <charconv>

namespace ideora {

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace ideora
