#pragma once
// The progress file's bytes: one `ZentrixData` record whose `leveldata` member
// is an Int32 array, written as a .NET binary serialization (MS-NRBF) stream.
// The writer emits one fixed layout; the reader takes the same object graph as
// any writer of that format may legally lay it out, and refuses everything else.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ideora {

// Header, library, class, member reference, array, end: 550 bytes for 120
// entries plus the library record.
std::vector<std::uint8_t> EncodeProgress(std::span<const std::int32_t> leveldata);

// The stored array with its stored length, or nullopt for anything damaged,
// cut short, holding another root object or followed by trailing bytes. Safe
// on any input: every length and id is checked against the bytes left before
// it is used, and nothing is allocated beyond what the input can hold.
std::optional<std::vector<std::int32_t>> DecodeProgress(std::span<const std::uint8_t> bytes);

// The same for a complete stream at the start of `bytes`, with the count of
// bytes after its end in `trailing`.
std::optional<std::vector<std::int32_t>> DecodeProgressPrefix(std::span<const std::uint8_t> bytes,
                                                              std::size_t& trailing);

}  // namespace ideora
