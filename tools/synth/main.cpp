// ideora-synth OUT_DIR: renders every sound of the game into OUT_DIR/<name>.wav.
// Run by the build, so the game ships sounds made from this source alone.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/synth/sounds.h"
#include "tools/synth/wav_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ideora-synth OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::cerr << "ideora-synth: cannot make " << dir << ": " << error.message() << "\n";
    return 1;
  }
  for (const auto& recipe : ideora::synth::Recipes()) {
    const std::string path = (dir / (std::string(recipe.name) + ".wav")).string();
    if (!ideora::synth::WriteWav(path, recipe.render())) {
      std::cerr << "ideora-synth: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
