#pragma once
// Files in a map, for tests that run a save or a recovery many times over.
// Renames replace their target as on a POSIX file system; syncs always succeed.
#include <map>
#include <set>

#include "platform/files/file_ops.h"

namespace ideora::testing {

class MemoryFileOps final : public FileOps {
 public:
  using Bytes = std::vector<std::uint8_t>;

  std::map<std::string, Bytes> files;
  std::set<std::string> unreadable;  // exist, but every read of them fails
  std::set<std::string> folders;     // stand in the way of files of that name
  std::set<std::string> locked;      // folders a lock holds now
  std::error_code folderRefuses;     // what CheckFolder says: a read-only folder, which root cannot make

  std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (Exists(path)) return std::make_error_code(std::errc::file_exists);
    files[path] = Bytes(bytes.begin(), bytes.end());
    return {};
  }
  std::error_code SyncFile(const std::string& path) override { return Exists(path) ? std::error_code() : Missing(); }
  std::error_code SyncFolder(const std::string&) override { return {}; }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    if (folders.contains(to)) return std::make_error_code(std::errc::is_a_directory);
    const auto it = files.find(from);
    if (it == files.end()) return Missing();
    Bytes moved = std::move(it->second);
    files.erase(it);
    files[to] = std::move(moved);
    if (unreadable.erase(from) > 0) unreadable.insert(to);
    return {};
  }
  std::error_code Link(const std::string& from, const std::string& to) override {
    const auto it = files.find(from);
    if (it == files.end()) return Missing();
    if (files.contains(to)) return std::make_error_code(std::errc::file_exists);
    files[to] = it->second;
    return {};
  }
  std::error_code Remove(const std::string& path) override {
    if (folders.contains(path)) return std::make_error_code(std::errc::is_a_directory);
    return files.erase(path) > 0 ? std::error_code() : Missing();
  }
  bool Exists(const std::string& path) override { return files.contains(path) || folders.contains(path); }
  bool IsFolder(const std::string& path) override { return folders.contains(path); }
  // The names directly in `folder`; a path's folder is everything before its last '/'.
  std::vector<std::string> List(const std::string& folder) override {
    std::vector<std::string> names;
    const auto add = [&](const std::string& path) {
      const auto slash = path.rfind('/');
      if (slash != std::string::npos && path.substr(0, slash) == folder) names.push_back(path.substr(slash + 1));
    };
    for (const auto& [path, bytes] : files) add(path);
    for (const auto& path : folders) add(path);
    return names;
  }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder, std::error_code& error) override {
    if (!locked.insert(folder).second) {
      error = std::make_error_code(std::errc::resource_unavailable_try_again);
      return nullptr;
    }
    error = {};
    return std::make_unique<Held>(locked, folder);
  }
  std::error_code CheckFolder(const std::string&) override { return folderRefuses; }
  std::string ResolveLinks(const std::string& path) override { return path; }
  std::optional<Bytes> ReadAll(const std::string& path, std::size_t limit, std::string& why) override {
    const auto it = files.find(path);
    if (it == files.end() || unreadable.contains(path) || it->second.size() > limit) {
      why = "cannot be read";
      return std::nullopt;
    }
    return it->second;
  }

 private:
  struct Held final : FolderLock {
    Held(std::set<std::string>& in, std::string name) : set(in), folder(std::move(name)) {}
    ~Held() override { set.erase(folder); }
    std::set<std::string>& set;
    std::string folder;
  };
  static std::error_code Missing() { return std::make_error_code(std::errc::no_such_file_or_directory); }
};

}  // namespace ideora::testing
