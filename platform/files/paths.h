#pragma once
// Where the game keeps its files. Paths never end in a slash.
#include <string>

namespace ideora {

// The folder for saves: IDEORA_DATA_DIR when set (tests point it at a
// temporary folder), else $XDG_DATA_HOME/ideora, else ~/.local/share/ideora.
// Created, with its parents, when missing.
std::string PersistentDataPath();

// The shipped content: IDEORA_ASSETS_DIR when set, else an installed game's
// <prefix>/share/ideora/assets (beside <prefix>/bin), else the source tree's
// assets folder.
std::string ProjectDataPath();

// The sprites and sounds made at build time: an installed game's
// <prefix>/share/ideora/generated, else the build's generated folder.
std::string GeneratedDataPath();

// True for an existing regular file (a symbolic link to one counts).
bool FileExists(const std::string& path);

}  // namespace ideora
