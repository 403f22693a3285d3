#pragma once
// Input echoed in a message (a key or name from a file, an option from the
// command line) goes through here: quoted, with control characters written
// as \xNN and anything long cut, so a message stays one short line whatever
// the file held. A 64 MiB name in a replay once filled the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace ideora {

// Bytes of input a message shows; the rest is counted, not shown.
constexpr std::size_t kMaxQuotedBytes = 64;

// 'text' as it is when short; 'first 64 bytes…' (N bytes) when longer, cut
// between UTF-8 characters.
std::string QuoteInput(std::string_view text);

}  // namespace ideora
