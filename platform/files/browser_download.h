#pragma once
// A browser page has no folder of the player's to write into: a file the
// player asked for is handed to the browser as a download of that name.
#include <cstdint>
#include <string>
#include <vector>

namespace ideora {

void OfferDownload(const std::string& fileName, const std::vector<std::uint8_t>& bytes, const std::string& mediaType);

}  // namespace ideora
