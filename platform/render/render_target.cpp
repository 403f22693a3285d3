#include "platform/render/render_target.h"

#include <SDL2/SDL.h>

#include "platform/files/replace_file.h"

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
  const PixelSize output = OutputSize();
  RgbImage image{output.width, output.height, {}};
  image.rgb.resize(static_cast<std::size_t>(output.width) * output.height * 3);
  SDL_Renderer* renderer = painter().renderer();
  // SDL reads inside the viewport, which is the frame's box: widen it to the
  // whole output for the read, bars included.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  const bool read =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, image.rgb.data(), output.width * 3) == 0;
  if (!read) Fail("cannot read the screen's pixels");
  SDL_RenderSetViewport(renderer, &viewport);
  if (!read) return std::nullopt;
  return image;
}

bool RenderTarget::SaveScreenshot(const std::string& path) {
  const std::optional<RgbImage> image = ReadPixels();
  if (!image) return false;
  const std::optional<std::vector<std::uint8_t>> png = EncodePng(*image);
  if (!png) return Fail("cannot encode " + path + " as a PNG");
  if (const std::error_code error = ReplaceFile(path, *png)) {
    lastError_ = "cannot save " + path + ": " + error.message();
    return false;
  }
  return true;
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
