// Writes the progress reader's seed corpus: streams that must read (ok-*) and
// streams that must be refused (bad-*), from the same tables the tests use.
//   make_progress_corpus fuzz/corpus/progress
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/game/state/progress_samples.h"

namespace {

using ideora::testing::nrbf::Bytes;

// Longer seeds would raise the fuzzer's input size limit and slow every run.
constexpr std::size_t kMaxSeedBytes = 4096;

bool Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
  if (bytes.size() > kMaxSeedBytes) return true;
  std::ofstream out(folder / (name + ".nrbf"), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  namespace nrbf = ideora::testing::nrbf;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  bool ok = true;
  for (const std::size_t length : {0u, 1u, 44u, 119u, 120u, 200u}) {
    ok &= Write(folder, "ok-length-" + std::to_string(length), nrbf::Canonical(nrbf::Entries(length)));
  }
  for (const auto& sample : nrbf::LegalVariants()) ok &= Write(folder, "ok-" + sample.name, sample.bytes);
  for (const auto& sample : nrbf::DamagedStreams()) ok &= Write(folder, "bad-" + sample.name, sample.bytes);
  // Cuts inside and between the records of a fresh file.
  const Bytes fresh = nrbf::Canonical(std::vector<std::int32_t>(120, -2));
  for (const std::size_t length : {1u, 5u, 17u, 20u, 84u, 90u, 121u, 126u, 130u, 136u, 300u, 616u}) {
    ok &= Write(folder, "bad-cut-" + std::to_string(length), Bytes(fresh.begin(), fresh.begin() + length));
  }
  if (!ok) std::fprintf(stderr, "could not write every file to %s\n", folder.c_str());
  return ok ? 0 : 1;
}
