#include "platform/render/render_target.h"

#include <SDL2/SDL.h>

namespace ideora {

// Held like any drawing, so a kept frame keeps its bars too.
void RenderTarget::BeginFrame() {
  Painter& p = painter();
  const PixelSize output = OutputSize();
  const PixelBox box = FrameBox();
  p.SetViewport(std::nullopt);
  if (box.width == output.width && box.height == output.height) return;
  // Near black, so the bars read as the screen's edge rather than as part of a scene.
  p.ClearOutput({8 / 255.0f, 9 / 255.0f, 12 / 255.0f, 1});
  p.SetViewport(box);
}

bool RenderTarget::Fail(const std::string& what) {
  lastError_ = what + ": " + SDL_GetError();
  return false;
}

// SDL draws what is still queued before it reads; the held drawing goes first.
std::optional<RgbImage> RenderTarget::ReadPixels() {
  painter().Flush();
  const int width = this->width(), height = this->height();
  RgbImage image{width, height, {}};
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  if (SDL_RenderReadPixels(painter().renderer(), nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), width * 3) != 0) {
    Fail("cannot read the screen's pixels");
    return std::nullopt;
  }
  return image;
}

void RenderTarget::Present() {
  Painter& p = painter();
  if (LostShownFrame()) p.Invalidate();
  if (p.FinishFrame()) {
    ShowFrame();
    ++framesShown_;
  } else {
    KeepShownFrame();
  }
}

}  // namespace ideora
