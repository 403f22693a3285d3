#pragma once
// A browser page cannot write files where the player keeps them; it hands
// them over as a download instead, which the browser saves under `name` in
// the player's downloads.
#include <cstdint>
#include <span>
#include <string>

namespace ideora {

void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes, const std::string& type);

}  // namespace ideora
