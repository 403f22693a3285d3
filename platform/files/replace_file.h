#pragma once
// Replacing a file without ever opening what stands at its name: the bytes go
// to a new file of a unique name in the same folder, created fresh (never
// through a symbolic link, never into a pipe or a device), reach the disk, and
// one rename puts that file in the old one's place. Whatever was there (a
// file, a link, a pipe) is replaced, and stays exactly as it was when the
// write fails: a full disk costs the new bytes, never the old file.
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

namespace ideora {

// Nothing on success; else the error, with `path` untouched and no new file
// left behind.
std::error_code ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace ideora
