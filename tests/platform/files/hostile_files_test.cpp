// Every file the game reads, with something else planted at its name: a pipe
// (which a blocking open would wait on for ever), a link to an endless
// device, a file far larger than its kind, a folder. Each reader refuses it
// before reading a byte, says so where it reports at all, and returns.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ads/ad_config.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/window_size_file.h"
#include "platform/resources/png_header.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/font_library.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

struct Planted {
  const char* name;
  std::function<void(const std::string&)> make;
  const char* reason;  // in the error, for readers that give one
};

const Planted kPlanted[] = {
    {"a pipe", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, "pipe"},
    {"a link to /dev/zero", [](const std::string& at) { std::filesystem::create_symlink("/dev/zero", at); }, "device"},
    {"a huge file",
     [](const std::string& at) {
       std::ofstream{at};
       std::filesystem::resize_file(at, std::uintmax_t{256} << 20);  // sparse: no disk space taken
     },
     "allowed"},
    {"a folder", [](const std::string& at) { std::filesystem::create_directory(at); }, "folder"},
};

// A reader given the planted file's path and the folder it is in: whether it
// refused, and the error it gave ("" for readers that give none).
struct Reader {
  const char* name;
  const char* file;  // where the planted thing goes, inside the folder
  std::function<bool(const std::string& at, const std::string& folder, std::string& error)> refuses;
};

const Reader kReaders[] = {
    {"project settings", "project.json",
     [](const std::string& at, const std::string&, std::string& error) {
       return !ProjectSettings::LoadFile(at, error);
     }},
    {"a scene", "Level1.json",
     [](const std::string& at, const std::string& folder, std::string& error) {
       return ParseSceneFile(at, folder, error) == nullptr;
     }},
    {"a prefab", "scenes/prefabs/Planted.json",
     [](const std::string&, const std::string& folder, std::string& error) {
       const std::string scene = folder + "/Uses.json";
       std::ofstream(scene) << R"({"objects": [{"name": "X", "prefab": "Planted"}]})";
       const bool refused = ParseSceneFile(scene, folder, error) == nullptr;
       EXPECT_THAT(error, ::testing::HasSubstr("prefab 'Planted'"));
       return refused;
     }},
    {"a replay or solution", "solution.json",
     [](const std::string& at, const std::string&, std::string& error) {
       return !ScriptedInputSource::LoadFile(at, error);
     }},
    {"the window size", "window-size",
     [](const std::string& at, const std::string&, std::string&) { return !ReadWindowSize(at); }},
    {"a picture's size", "Level1.png",
     [](const std::string& at, const std::string&, std::string&) { return !ReadPngSize(at); }},
    {"the ad settings", "ads.json",
     [](const std::string& at, const std::string&, std::string& error) {
       ReadAdConfig(at, &error);
       return !error.empty();
     }},
    {"a font", "font.ttc",
     [](const std::string& at, const std::string&, std::string& error) {
       FontLibrary fonts([at] { return at; });
       fonts.WaitUntilLoaded();
       error.clear();
       return fonts.state() == FontLibrary::State::Missing;
     }},
};

TEST(HostileFiles, EveryReaderRefusesAnythingButARegularFileOfItsSizeAndReturns) {
  for (const Reader& reader : kReaders) {
    for (const Planted& planted : kPlanted) {
      SCOPED_TRACE(std::string(reader.name) + " as " + planted.name);
      TempDir dir;
      const std::string at = dir / reader.file;
      std::filesystem::create_directories(std::filesystem::path(at).parent_path());
      planted.make(at);
      std::string error;
      EXPECT_TRUE(reader.refuses(at, dir.path(), error));
      if (!error.empty()) {
        EXPECT_THAT(error, ::testing::HasSubstr(planted.reason));
      }
    }
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

}  // namespace
}  // namespace ideora::testing
