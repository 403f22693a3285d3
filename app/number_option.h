#pragma once
// Numbers given on a command line, shared by the game binary and the tools:
// whole decimal numbers within a range, nothing before or after them. A
// value that is not one is the caller's cue for its usage and status 2.
#include <optional>
#include <string_view>

namespace ideora {

// `text` as a whole number from `min` to `max`; nullopt for anything else
// ("", "x", "3x", " 3", "+3", "1e3", or a number out of range).
std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);

}  // namespace ideora
