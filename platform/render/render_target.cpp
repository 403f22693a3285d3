#include "platform/render/render_target.h"

#include <SDL2/SDL.h>

namespace ideora {

void RenderTarget::BeginFrame() {
  SDL_Renderer* renderer = painter().renderer();
  const PixelSize output = OutputSize();
  const PixelBox box = FrameBox();
  SDL_RenderSetViewport(renderer, nullptr);
  if (box.width == output.width && box.height == output.height) return;
  // Near black, so the bars read as the screen's edge rather than as part of a scene.
  SDL_SetRenderDrawColor(renderer, 8, 9, 12, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect viewport{box.x, box.y, box.width, box.height};
  SDL_RenderSetViewport(renderer, &viewport);
}

bool RenderTarget::Fail(const std::string& what) {
  lastError_ = what + ": " + SDL_GetError();
  return false;
}

// SDL draws what is still queued before it reads.
std::optional<RgbImage> RenderTarget::ReadPixels() {
  const int width = this->width(), height = this->height();
  RgbImage image{width, height, {}};
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  if (SDL_RenderReadPixels(painter().renderer(), nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), width * 3) != 0) {
    Fail("cannot read the screen's pixels");
    return std::nullopt;
  }
  return image;
}

}  // namespace ideora
