#pragma once
// The window's size remembered between runs: one line "WIDTHxHEIGHT" (window
// points) in its own small file of the data folder, apart from the progress.
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/letterbox.h"

namespace ideora {

// PersistentDataPath()/window-size.
std::string WindowSizeFilePath();

// Nullopt when the file is missing or holds anything but a sensible size:
// the window then opens at its default size.
std::optional<PixelSize> ReadWindowSize(const std::string& path);
// Saved safely (never half written); a failure is logged and returns false.
bool WriteWindowSize(const std::string& path, PixelSize size, Log& log);

}  // namespace ideora
