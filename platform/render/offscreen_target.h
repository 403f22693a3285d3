#pragma once
// A frame in memory: SDL's software renderer drawing into a surface. Needs no
// video driver, so CI and tests can take screenshots and read pixels back.
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/render/render_target.h"

struct SDL_Surface;

namespace ideora {

class OffscreenTarget final : public RenderTarget {
 public:
  // Null (and a logged error) if the size is not positive or SDL fails.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height, Log& log);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  Painter& painter() override { return *painter_; }
  PixelSize OutputSize() const override;

  // The colour of one pixel of the whole output, y counted from the bottom
  // like the painter's coordinates. Alpha is always 1: the frame is opaque. Outside the frame
  // it is transparent black.
  Color PixelAt(int x, int y);

 protected:
  void ShowFrame() override;

 private:
  void DrawPending();  // everything drawn so far, into the surface

  OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace ideora
