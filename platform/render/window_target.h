#pragma once
// A desktop window with an SDL renderer: accelerated where the machine has
// it, SDL's software renderer otherwise. Each window holds one reference to
// SDL's video subsystem, so windows can come and go in any order.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/render/letterbox.h"
#include "platform/render/render_target.h"

struct SDL_Window;
union SDL_Event;

namespace ideora {

struct WindowOptions {
  std::string title = "Ideora";
  PixelSize size{540, 960};  // window points: the game's portrait 720x1280 at three quarters
  bool fitToDesktop = true;  // shrink, keeping the shape, when the desktop is smaller
  bool vsync = true;
};

// `wanted` scaled down, keeping its aspect ratio, to fit inside `room`; never
// scaled up. A room with no area (unknown desktop) leaves `wanted` as is.
PixelSize FitInside(PixelSize wanted, PixelSize room);

class WindowTarget final : public RenderTarget {
 public:
  // Null (and a logged error) if there is no video driver or SDL fails.
  static std::unique_ptr<WindowTarget> Create(const WindowOptions& options, Log& log);
  ~WindowTarget() override;
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  Painter& painter() override { return *painter_; }
  PixelSize OutputSize() const override;

  SDL_Window* window() const { return window_; }
  // The window's size in points, as a later run should open it: the size it
  // had before going full screen while it is full screen.
  PixelSize WindowedSize() const;
  bool fullscreen() const;
  // Full screen on the window's display (at the desktop's resolution), or back.
  void ToggleFullscreen();

 protected:
  void ShowFrame() override;
  // Waits as a synchronised present would, so an idle screen does not spin.
  void KeepShownFrame() override;
  bool LostShownFrame() override;

 private:
  WindowTarget(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
  static int WatchEvents(void* self, SDL_Event* event);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<Painter> painter_;
  bool vsync_;
  std::uint64_t lastShown_ = 0;  // SDL performance counter
  // Set by SDL's event watch when the window must be painted afresh.
  std::atomic<bool> lost_{false};
  // Set with it when the renderer's own textures lost their pixels too.
  std::atomic<bool> texturesLost_{false};
  PixelSize windowedSize_;  // kept while full screen
};

}  // namespace ideora
