/*
 * Opens an SDL window with a renderer and tells the frame loop when the picture on it can no
 * longer be kept. An event watch sets atomic flags, which LostShownFrame() collects and clears on
 * the frame's side. ShowFrame() presents and notes the time; KeepShownFrame() presents nothing and
 * sleeps for the rest of the refresh interval measured from that time. Creation and destruction
 * mirror each other, so the video subsystem reference taken first is given back last.
 */
#include "platform/render/window_target.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace ideora {
namespace {

// Room kept free below the usable desktop height for the title bar, whose
// size SDL only knows once the window exists.
constexpr int kTitleBarAllowance = 48;
// Below this the interface's labels stop being readable.
constexpr PixelSize kMinimumSize{180, 320};

// Measures the first display. If SDL can't tell, the empty result makes FitInside() leave the
// wanted size alone.
PixelSize DesktopRoom() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  return {usable.w, std::max(0, usable.h - kTitleBarAllowance)};
}

// The software fallback is asked for without the vsync flag, whatever the option says.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

PixelSize FitInside(PixelSize wanted, PixelSize room) {
  if (room.width <= 0 || room.height <= 0) return wanted;
  if (wanted.width <= room.width && wanted.height <= room.height) return wanted;
  // The tighter side sets the scale: 540x960 in a 1366x720 room gives min(2.53, 0.75), so 405x720.
  // Truncating keeps the result within the room, and the floor of 1 stops a very thin shape from
  // losing a side.
  const double scale = std::min(static_cast<double>(room.width) / wanted.width,
                                static_cast<double>(room.height) / wanted.height);
  return {std::max(1, static_cast<int>(wanted.width * scale)),
          std::max(1, static_cast<int>(wanted.height * scale))};
}

std::unique_ptr<WindowTarget> WindowTarget::Create(const WindowOptions& options, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.Error(std::string("window: no video: ") + SDL_GetError());
    return nullptr;
  }
  const PixelSize size = options.fitToDesktop ? FitInside(options.size, DesktopRoom()) : options.size;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) SDL_SetWindowMinimumSize(window, kMinimumSize.width, kMinimumSize.height);
  SDL_Renderer* renderer = window ? CreateRenderer(window, options.vsync) : nullptr;
  if (!renderer) {
    // Logged before the cleanup, whose own SDL calls could replace the error text.
    log.Error(std::string("window: cannot create: ") + SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  log.Info("window: " + std::to_string(size.width) + "x" + std::to_string(size.height) + " points, " +
           (info.name ? info.name : "unknown") + " renderer");
  return std::unique_ptr<WindowTarget>(new WindowTarget(window, renderer, options.vsync));
}

WindowTarget::WindowTarget(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), painter_(std::make_unique<Painter>(renderer)), vsync_(vsync) {
  // SDL keeps this raw pointer until the destructor removes the watch, so the object must stay at
  // one address.
  SDL_AddEventWatch(&WindowTarget::WatchEvents, this);
}

// What the window showed is gone, or no longer fits it, after these.
int WindowTarget::WatchEvents(void* self, SDL_Event* event) {
  auto* target = static_cast<WindowTarget*>(self);
  // These events concern the renderer's textures, so the painter's layers need refilling as well
  // as the window repainting. The window events below set just the repaint flag.
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    target->texturesLost_ = true;
    target->lost_ = true;
  } else if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(target->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        target->lost_ = true;
        break;
      default:
        break;
    }
  }
  return 0;
}

bool WindowTarget::LostShownFrame() {
  // SDL may call the watch from another thread. Exchange reads and clears in one step, so an event
  // arriving in between is kept for the next call.
  if (texturesLost_.exchange(false)) painter_->RefillLayers();
  return lost_.exchange(false);
}

WindowTarget::~WindowTarget() {
  // The watch goes first because it uses the window. The painter was built on the renderer, so it
  // is released before the renderer, and the renderer before its window.
  SDL_DelEventWatch(&WindowTarget::WatchEvents, this);
  painter_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize WindowTarget::OutputSize() const {
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

bool WindowTarget::fullscreen() const {
  // The desktop flag includes the bit for ordinary full screen, so this test is true for either
  // mode.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

PixelSize WindowTarget::WindowedSize() const {
  if (fullscreen()) return windowedSize_;
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void WindowTarget::ToggleFullscreen() {
  const bool wasFullscreen = fullscreen();
  // Must be saved before the switch: once full screen, WindowedSize() returns this stored value
  // instead of asking SDL.
  if (!wasFullscreen) windowedSize_ = WindowedSize();
  SDL_SetWindowFullscreen(window_, wasFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowTarget::ShowFrame() {
  SDL_RenderPresent(renderer_);
  lastShown_ = SDL_GetPerformanceCounter();
}

void WindowTarget::KeepShownFrame() {
  // Without vsync a present would not have waited either, so there is no pause to imitate.
  if (!vsync_) return;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                        ? mode.refresh_rate
                        : 60;
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastShown_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const double left = 1.0 / hertz - elapsed;
  // At 60 Hz with 5 ms already spent, about 11.67 ms remain and the delay is cut to 11 ms. A frame
  // that is already late doesn't wait.
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
  lastShown_ = SDL_GetPerformanceCounter();
}

}  // namespace ideora
