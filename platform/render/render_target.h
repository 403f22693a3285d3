#pragma once
// Where frames go. The engine draws through painter() and the app calls
// Present() once a frame; with no target at all drawing is skipped (headless
// runs). A frame identical to the one on the screen is not drawn again.
#include <string>

#include "platform/render/painter.h"

namespace ideora {

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual Painter& painter() = 0;
  // The drawable size in pixels (larger than the window's size in points on
  // a high-DPI screen); it changes when a window is resized.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Shows the frame, or keeps the one shown when this one is the same.
  void Present();
  // Frames Present() put on the screen, not counting those it kept.
  long long framesShown() const { return framesShown_; }
  // Writes the frame drawn so far as a PNG; call it before Present().
  // On failure returns false and lastError() says why.
  virtual bool SaveScreenshot(const std::string& path) = 0;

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
  std::string lastError_;
  long long framesShown_ = 0;
};

}  // namespace ideora
