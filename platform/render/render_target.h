#pragma once
// Where frames go. The engine draws through painter() and calls Present()
// once a frame; with no target at all it simply skips drawing (headless runs).
#include <optional>
#include <string>

#include "platform/render/painter.h"
#include "platform/render/rgb_image.h"

namespace ideora {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual Painter& painter() = 0;
  // The drawable size in pixels (larger than the window's size in points on
  // a high-DPI screen); it changes when a window is resized.
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Present() = 0;
  // Writes the frame drawn so far as a PNG; call it before Present().
  // On failure returns false and lastError() says why.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // The frame drawn so far at its full pixel size; call it before Present().
  // On failure nullopt, and lastError() says why.
  std::optional<RgbImage> ReadPixels();

  const std::string& lastError() const { return lastError_; }

 protected:
  // Keeps SDL's error text for lastError(); returns false for the caller.
  bool Fail(const std::string& what);

 private:
  std::string lastError_;
};

}  // namespace ideora
