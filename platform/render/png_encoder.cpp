/*
 * Encodes an RGB image as PNG bytes in memory. EncodePng wraps the pixels in an SDL surface and
 * gives SDL_image a write-only stream, whose callbacks reach a GrowingBuffer on EncodePng's stack
 * through `hidden.unknown.data1`. The bytes are handed back only if the save succeeds; a bad size
 * or an SDL failure gives nullopt.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/render/rgb_image.h"

namespace ideora {
namespace {

// SDL has no growing memory stream: this one appends every write to a vector.
struct GrowingBuffer {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
};

Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<GrowingBuffer*>(rw->hidden.unknown.data1)->bytes.size()); }

Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->at)
                                                                        : static_cast<Sint64>(b->bytes.size());
  const Sint64 to = base + offset;
  // SDL_SetError returns -1, the seek's failure value; `at` stays put.
  if (to < 0) return SDL_SetError("seek before the start");
  b->at = static_cast<std::size_t>(to);
  return to;
}

size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  const std::size_t n = size * count;
  // Grows only past the end, so a write after seeking back overwrites in place: with 10 bytes and
  // `at` 4, writing 3 replaces bytes 4 to 6.
  if (b->bytes.size() < b->at + n) b->bytes.resize(b->at + n);
  std::memcpy(b->bytes.data() + b->at, data, n);
  b->at += n;
  return count;
}

// Frees the stream alone: the bytes must outlive it.
int BufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
    return std::nullopt;
  // SDL only reads the pixels; the cast does not let it change them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgb.data()), image.width, image.height, 24, image.width * 3,
      SDL_PIXELFORMAT_RGB24);
  if (!surface) return std::nullopt;
  GrowingBuffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  bool ok = rw != nullptr;
  if (ok) {
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    rw->hidden.unknown.data1 = &buffer;
    // The 1 makes SDL_image close `rw`, through BufferClose, so it must not be freed again here.
    ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
  }
  SDL_FreeSurface(surface);
  if (!ok) return std::nullopt;
  return std::move(buffer.bytes);
}

}  // namespace ideora
