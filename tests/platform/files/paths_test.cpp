/*
 * Checks which folders the game uses for its saved data and its assets, and what counts as an
 * existing file. The folder choice depends on environment variables, so the tests set these
 * through ScopedEnv and compare the path returned. PersistentDataPath also creates its folder,
 * which is why the fixture points the settings into a temporary folder of its own.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/files/scoped_env.h"

namespace ideora {
namespace {

namespace fs = std::filesystem;
using files_test::ScopedEnv;

// The process id in the folder name keeps test processes running at the same time apart.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ideora_paths_test_" + std::to_string(::getpid()));
    // Process ids are reused, so a run that ended early may have left a folder of this name.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // "{root}" in `text` becomes this test's temporary folder.
  std::optional<std::string> Under(const std::optional<std::string>& text) const {
    if (!text) return std::nullopt;
    std::string out = *text;
    // Only the first "{root}" is replaced; 6 is its length. Text without it, such as
    // "relative/xdg", passes through unchanged, and an empty string stays distinct from an unset
    // one.
    if (const auto at = out.find("{root}"); at != std::string::npos) out.replace(at, 6, root_.string());
    return out;
  }

  fs::path root_;
};

TEST_F(PathsTest, PersistentDataPathTakesTheFirstUsableSetting) {
  using S = std::optional<std::string>;
  const struct {
    const char* name;
    S dataDir, xdgDataHome, home;
    std::string expected;
  } cases[] = {
      {"the override wins, without its trailing slash", "{root}/override/deep/", "{root}/xdg", "{root}/home",
       "{root}/override/deep"},
      {"XDG_DATA_HOME next", std::nullopt, "{root}/xdg/", "{root}/home", "{root}/xdg/ideora"},
      {"an empty override counts as unset", "", "{root}/xdg", "{root}/home", "{root}/xdg/ideora"},
      {"a relative XDG_DATA_HOME is ignored", std::nullopt, "relative/xdg", "{root}/home",
       "{root}/home/.local/share/ideora"},
      {"home last", std::nullopt, std::nullopt, "{root}/home", "{root}/home/.local/share/ideora"},
      {"empty XDG_DATA_HOME falls back to home", "", "", "{root}/home/", "{root}/home/.local/share/ideora"},
  };
  // The rows share one root_, so a folder created for an earlier row is still there for later
  // ones.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env;
    env.Set("IDEORA_DATA_DIR", Under(c.dataDir));
    env.Set("XDG_DATA_HOME", Under(c.xdgDataHome));
    env.Set("HOME", Under(c.home));
    const std::string path = PersistentDataPath();
    // `expected` is always set, so Under returns a value here and the dereference is valid.
    EXPECT_EQ(path, *Under(c.expected));
    EXPECT_TRUE(fs::is_directory(path)) << "not created: " << path;
  }
}

TEST_F(PathsTest, ProjectDataPathPrefersTheOverride) {
  ScopedEnv env;
  env.Set("IDEORA_ASSETS_DIR", root_.string() + "/assets/");
  EXPECT_EQ(ProjectDataPath(), root_.string() + "/assets");
  env.Set("IDEORA_ASSETS_DIR", std::nullopt);
  EXPECT_EQ(ProjectDataPath(), std::string(IDEORA_SOURCE_DIR) + "/assets");
}

TEST_F(PathsTest, FileExistsOnlyForFiles) {
  const fs::path file = root_ / "save.json";
  std::ofstream(file) << "{}";
  // The link leads to a regular file, so it must count as a file itself.
  fs::create_symlink(file, root_ / "link.json");
  EXPECT_TRUE(FileExists(file.string()));
  EXPECT_TRUE(FileExists((root_ / "link.json").string()));
  EXPECT_FALSE(FileExists(root_.string())) << "a folder is not a file";
  EXPECT_FALSE(FileExists((root_ / "missing.json").string()));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace ideora
