// Arbitrary bytes into the progress reader. Besides crashes and hangs, the
// sanitizers catch any read past the input or allocation the input cannot
// justify; whatever the reader accepts must come back unchanged after our
// writer has written it, and a stream followed by stray bytes reads as the
// stream alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/state/progress_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = ideora::DecodeProgress({data, size});
  if (entries && ideora::DecodeProgress(ideora::EncodeProgress(*entries)) != entries) std::abort();
  // A stream with bytes after it reads as the same stream without them.
  std::size_t trailing = 0;
  const auto prefix = ideora::DecodeProgressPrefix({data, size}, trailing);
  if (prefix && (trailing > size || ideora::DecodeProgress({data, size - trailing}) != prefix)) std::abort();
  if (!prefix && entries) std::abort();
  return 0;
}
