#pragma once
// Passes file operations on to other FileOps and injects one fault: a failure
// reported by the n-th call, or a simulated crash just before or just after it.
// A crash is an exception; the test catches it and then looks at the files
// with fresh operations, as the next run of the game would.
#include <string>
#include <vector>

#include "platform/files/file_ops.h"

namespace ideora::testing {

struct SimulatedCrash {};

class FaultyFileOps final : public FileOps {
 public:
  enum class Fault { Fail, CrashBefore, CrashAfter };

  struct Call {
    std::string op;
    std::string path;
    std::string to;  // renames and links only
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit FaultyFileOps(FileOps& inner) : inner_(inner) {}

  // The fault hits the call with this index, counted from 0 over all operations.
  void InjectAt(int call, Fault fault) {
    faultCall_ = call;
    fault_ = fault;
  }
  // Every write keeps only its first `bytes` bytes and then crashes, or, when
  // `crash` is false, reports the error a full disk gives.
  void CutWritesAt(std::size_t bytes, bool crash) {
    cutAt_ = bytes;
    crashOnCut_ = crash;
  }

  // Every call made, and those that took place (not the failed ones, nor one crashed before).
  const std::vector<Call>& attempted() const { return attempted_; }
  const std::vector<Call>& performed() const { return performed_; }
  bool faultHit() const { return faultHit_; }

  std::error_code WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (const auto error = Before({"WriteFile", path, ""})) return error;
    if (cutAt_ && *cutAt_ < bytes.size()) {
      (void)inner_.WriteFile(path, bytes.first(*cutAt_));
      if (crashOnCut_) throw SimulatedCrash{};
      return std::make_error_code(std::errc::no_space_on_device);
    }
    return After({"WriteFile", path, ""}, inner_.WriteFile(path, bytes));
  }
  std::error_code SyncFile(const std::string& path) override {
    if (const auto error = Before({"SyncFile", path, ""})) return error;
    return After({"SyncFile", path, ""}, inner_.SyncFile(path));
  }
  std::error_code SyncFolder(const std::string& folder) override {
    if (const auto error = Before({"SyncFolder", folder, ""})) return error;
    return After({"SyncFolder", folder, ""}, inner_.SyncFolder(folder));
  }
  std::error_code Rename(const std::string& from, const std::string& to) override {
    if (const auto error = Before({"Rename", from, to})) return error;
    return After({"Rename", from, to}, inner_.Rename(from, to));
  }
  std::error_code Link(const std::string& from, const std::string& to) override {
    if (const auto error = Before({"Link", from, to})) return error;
    return After({"Link", from, to}, inner_.Link(from, to));
  }
  std::error_code Remove(const std::string& path) override {
    if (const auto error = Before({"Remove", path, ""})) return error;
    return After({"Remove", path, ""}, inner_.Remove(path));
  }
  // A failed look counts as "something is there", as the real operation does.
  bool Exists(const std::string& path) override {
    if (Before({"Exists", path, ""})) return true;
    const bool exists = inner_.Exists(path);
    After({"Exists", path, ""}, {});
    return exists;
  }
  // Looking, listing and locking pass straight on: not among the counted calls.
  bool IsFolder(const std::string& path) override { return inner_.IsFolder(path); }
  std::vector<std::string> List(const std::string& folder) override { return inner_.List(folder); }
  std::unique_ptr<FolderLock> LockFolder(const std::string& folder, std::error_code& error) override {
    return inner_.LockFolder(folder, error);
  }
  std::error_code CheckFolder(const std::string& folder) override {
    if (const auto error = Before({"CheckFolder", folder, ""})) return error;
    return After({"CheckFolder", folder, ""}, inner_.CheckFolder(folder));
  }
  // Only looks, and a failure to look means "no link": not one of the counted calls.
  std::string ResolveLinks(const std::string& path) override { return inner_.ResolveLinks(path); }
  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path, std::size_t limit,
                                                   std::string& why) override {
    if (Before({"ReadAll", path, ""})) {
      why = "injected failure";
      return std::nullopt;
    }
    auto bytes = inner_.ReadAll(path, limit, why);
    After({"ReadAll", path, ""}, {});
    return bytes;
  }

 private:
  std::error_code Before(Call call) {
    const bool hit = static_cast<int>(attempted_.size()) == faultCall_;
    attempted_.push_back(std::move(call));
    faultHit_ |= hit;
    crashAfter_ = hit && fault_ == Fault::CrashAfter;
    if (hit && fault_ == Fault::CrashBefore) throw SimulatedCrash{};
    if (hit && fault_ == Fault::Fail) return std::make_error_code(std::errc::io_error);
    return {};
  }
  std::error_code After(Call call, std::error_code result) {
    if (!result) performed_.push_back(std::move(call));
    if (crashAfter_) throw SimulatedCrash{};
    return result;
  }

  FileOps& inner_;
  int faultCall_ = -1;
  Fault fault_ = Fault::Fail;
  std::optional<std::size_t> cutAt_;
  bool crashOnCut_ = true;
  bool faultHit_ = false;
  bool crashAfter_ = false;
  std::vector<Call> attempted_;
  std::vector<Call> performed_;
};

}  // namespace ideora::testing
