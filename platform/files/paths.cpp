#include "platform/files/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ideora {
namespace {

// An environment variable, or empty when it is unset or empty alike.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFolder() {
  if (std::string home = Env("HOME"); !home.empty()) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

// The shared folder of an installed game: <prefix>/share/ideora beside
// <prefix>/bin/ideora. Empty when the executable's folder is unknown.
std::string InstalledShareFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return (exe.parent_path().parent_path() / "share" / "ideora").string();
}

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

std::string ChooseDataFolder() {
  if (std::string dir = Env("IDEORA_DATA_DIR"); !dir.empty()) return dir;
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return WithoutTrailingSlashes(xdg) + "/ideora";
  }
  return WithoutTrailingSlashes(HomeFolder()) + "/.local/share/ideora";
}

}  // namespace

std::string PersistentDataPath() {
  std::string path = WithoutTrailingSlashes(ChooseDataFolder());
  // A folder that cannot be made is reported by the first write into it.
  std::error_code ignored;
  std::filesystem::create_directories(path, ignored);
  return path;
}

std::string ProjectDataPath() {
  if (std::string dir = Env("IDEORA_ASSETS_DIR"); !dir.empty()) return WithoutTrailingSlashes(dir);
  if (const std::string installed = InstalledShareFolder(); !installed.empty()) {
    if (FileExists(installed + "/assets/project.json")) return installed + "/assets";
  }
  return IDEORA_SOURCE_DIR "/assets";
}

std::string GeneratedDataPath() {
  if (const std::string installed = InstalledShareFolder(); IsFolder(installed + "/generated")) {
    return installed + "/generated";
  }
  return IDEORA_GENERATED_DIR;
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace ideora
