#pragma once
// A fresh folder under the system's temp dir, removed with everything in it.
#include <filesystem>
#include <random>
#include <string>

namespace ideora::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("ideora-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Points the game's persistent data folder at a TempDir while it lives.
class DataDirOverride {
 public:
  explicit DataDirOverride(const std::string& dir) { setenv("IDEORA_DATA_DIR", dir.c_str(), 1); }
  ~DataDirOverride() { unsetenv("IDEORA_DATA_DIR"); }
};

}  // namespace ideora::testing
