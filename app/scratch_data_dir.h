#pragma once
// A data folder of its own for a headless run, removed afterwards; the
// IDEORA_DATA_DIR it replaces comes back as it was. The player's progress
// file is never touched.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace ideora {

class ScratchDataDir {
 public:
  ScratchDataDir() {
    if (const char* old = std::getenv("IDEORA_DATA_DIR")) previous_ = old;
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("ideora-run-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    setenv("IDEORA_DATA_DIR", path_.c_str(), 1);
  }
  ~ScratchDataDir() {
    if (previous_) setenv("IDEORA_DATA_DIR", previous_->c_str(), 1);
    else unsetenv("IDEORA_DATA_DIR");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

 private:
  std::filesystem::path path_;
  std::optional<std::string> previous_;
};

}  // namespace ideora
