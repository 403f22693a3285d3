// The engine's rooms stand one above another: a room's sources include its own
// room and the rooms below it, never one above, and nothing in platform/
// includes the game or the app. Read from the sources, so a new upward
// include fails here, naming the file and the line, before it becomes a
// knot that has to be cut later.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. The composition (engine/) sits on top and is the one room that
// sees every subsystem.
constexpr std::array<std::string_view, 12> kRooms = {
    "core", "files", "input", "scene", "physics2d", "physics3d",
    "audio", "render", "resources", "ui", "ads", "engine"};

std::optional<size_t> RoomRank(std::string_view room) {
  const auto it = std::find(kRooms.begin(), kRooms.end(), room);
  if (it == kRooms.end()) return std::nullopt;
  return static_cast<size_t>(it - kRooms.begin());
}

struct Include {
  std::string file;  // relative to the source tree
  int line = 0;
  std::string target;  // as written between the quotes
};

// Every quoted include of every source under `folder`.
std::vector<Include> IncludesUnder(const fs::path& root, const std::string& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        found.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1]});
    }
  }
  return found;
}

// "platform/<room>/..." gives <room>; anything else gives nothing.
std::optional<std::string> PlatformRoom(std::string_view path) {
  constexpr std::string_view kPrefix = "platform/";
  if (path.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  path.remove_prefix(kPrefix.size());
  const size_t slash = path.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return std::string(path.substr(0, slash));
}

const fs::path kRoot = IDEORA_SOURCE_DIR;

TEST(IncludeLayers, EveryPlatformFolderIsARoomInTheOrder) {
  for (const auto& entry : fs::directory_iterator(kRoot / "platform")) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(RoomRank(entry.path().filename().string()))
        << "platform/" << entry.path().filename().string() << " has no place in the rooms' order";
  }
}

TEST(IncludeLayers, NoRoomIncludesOneAboveIt) {
  const std::vector<Include> includes = IncludesUnder(kRoot, "platform");
  ASSERT_FALSE(includes.empty()) << "no sources read under " << (kRoot / "platform");
  for (const Include& inc : includes) {
    const std::optional<size_t> from = RoomRank(PlatformRoom(inc.file).value_or(""));
    if (!from) continue;  // reported by the test above
    if (inc.target.rfind("game/", 0) == 0 || inc.target.rfind("app/", 0) == 0) {
      ADD_FAILURE() << inc.file << ":" << inc.line << " includes " << inc.target << ": the engine knows no game";
      continue;
    }
    const std::optional<std::string> room = PlatformRoom(inc.target);
    if (!room) continue;  // system and library headers
    const std::optional<size_t> to = RoomRank(*room);
    EXPECT_TRUE(to && *to <= *from) << inc.file << ":" << inc.line << " includes " << inc.target << ", from a room below "
                                    << *room;
  }
}

}  // namespace
