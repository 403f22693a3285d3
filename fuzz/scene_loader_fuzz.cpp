// Arbitrary bytes as a scene file of the game: loaded with every engine and
// game component, then run for 20 frames drawn into a small offscreen frame.
// A refused file is fine; a crash, a sanitizer report or a Box2D assertion is
// a bug, in the loader or in what it let through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/render/offscreen_target.h"

namespace {

const std::string kAssets = IDEORA_SOURCE_DIR "/assets";

const ideora::ProjectSettings& Project() {
  static const ideora::ProjectSettings project = [] {
    std::string error;
    auto loaded = ideora::ProjectSettings::LoadFile(kAssets + "/project.json", error);
    if (!loaded) std::abort();
    return *loaded;
  }();
  return project;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Scenes holding the game state read and write progress: never the player's.
  const auto data = std::filesystem::temp_directory_path() / ("ideora-scene-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  setenv("IDEORA_DATA_DIR", data.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ideora::EngineRoot engine(ideora::GameRegistry(), ideora::EngineOptions{kAssets, Project(), 180, 320});
  engine.log().MuteStderr(true);
  const auto target = ideora::OffscreenTarget::Create(180, 320, engine.log());
  engine.SetRenderTarget(target.get());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (engine.scenes().LoadNowFromJson("Fuzz", text)) {
    for (int frame = 0; frame < 20; ++frame) engine.Frame(1.0f / 60);
  }
  engine.SetRenderTarget(nullptr);
  return 0;
}
