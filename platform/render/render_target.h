#pragma once
// Where frames go. The engine calls BeginFrame() and draws through painter();
// the app calls Present() once a frame. With no target at all drawing is
// skipped (headless runs). A frame identical to the one on the screen is not
// drawn again.
//
// A target may keep every frame in one shape (the game's portrait layout):
// the frame is then the largest centred box of that shape in the output,
// with dark bars around it, and width(), height() and the painter all speak
// of that box alone.
#include <optional>
#include <string>

#include "platform/render/letterbox.h"
#include "platform/render/painter.h"
#include "platform/render/rgb_image.h"

namespace ideora {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual Painter& painter() = 0;
  // The whole output in pixels (larger than a window's size in points on a
  // high-DPI screen); it changes when a window is resized.
  virtual PixelSize OutputSize() const = 0;
  // The frame's size in pixels: the output, or the box of the kept shape.
  int width() const { return FrameBox().width; }
  int height() const { return FrameBox().height; }
  // Frames from now on keep `shape`'s proportions; {0, 0} fills the output.
  void KeepShape(PixelSize shape) { shape_ = shape; }
  // Where the frame lies in the output.
  PixelBox FrameBox() const { return LetterboxBox(OutputSize(), shape_); }
  // Paints the bars and points the painter at the frame's box; every frame,
  // since a resized window resets where SDL draws.
  void BeginFrame();
  // Shows the frame, or keeps the one shown when this one is the same.
  void Present();
  // Frames Present() put on the screen, not counting those it kept.
  long long framesShown() const { return framesShown_; }
  // Writes the whole output drawn so far (bars included) as a 24-bit PNG,
  // replacing whatever stands at `path` without writing through it; call it
  // before Present(). On failure returns false, `path` keeps what it had,
  // and lastError() says why.
  bool SaveScreenshot(const std::string& path);
  // The whole output drawn so far (bars included) at its pixel size; call it
  // before Present(). On failure nullopt, and lastError() says why.
  std::optional<RgbImage> ReadPixels();

  const std::string& lastError() const { return lastError_; }

 protected:
  // Keeps SDL's error text for lastError(); returns false for the caller.
  bool Fail(const std::string& what);
  // Puts the frame just drawn on the screen.
  virtual void ShowFrame() = 0;
  // The frame was the one on the screen already: nothing to draw.
  virtual void KeepShownFrame() {}
  // Whether the screen lost the frame shown since the last call.
  virtual bool LostShownFrame() { return false; }

 private:
  PixelSize shape_;
  std::string lastError_;
  long long framesShown_ = 0;
};

}  // namespace ideora
