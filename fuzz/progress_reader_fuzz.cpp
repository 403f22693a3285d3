// Arbitrary bytes into the progress reader. Besides crashes and hangs, the
// sanitizers catch any read past the input or allocation the input cannot
// justify; whatever the reader accepts must come back unchanged after our
// writer has written it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/state/progress_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto entries = ideora::DecodeProgress({data, size});
  if (entries && ideora::DecodeProgress(ideora::EncodeProgress(*entries)) != entries) std::abort();
  return 0;
}
