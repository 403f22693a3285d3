#include "platform/render/offscreen_target.h"

#include <SDL2/SDL.h>

#include <string>

namespace ideora {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, Log& log) {
  if (width <= 0 || height <= 0) {
    log.Error("offscreen target: size " + std::to_string(width) + "x" + std::to_string(height) +
              " is empty");
    return nullptr;
  }
  // No alpha channel: a frame is opaque, and screenshots should be too.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    log.Error(std::string("offscreen target: cannot create surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log.Error(std::string("offscreen target: cannot create renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), painter_(std::make_unique<Painter>(renderer)) {}

OffscreenTarget::~OffscreenTarget() {
  painter_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

PixelSize OffscreenTarget::OutputSize() const { return {surface_->w, surface_->h}; }

// The surface keeps the last frame drawn into it, so a frame left undrawn
// because it was the same needs nothing done.
void OffscreenTarget::ShowFrame() { SDL_RenderFlush(renderer_); }

void OffscreenTarget::DrawPending() {
  painter_->Flush();
  SDL_RenderFlush(renderer_);
}

Color OffscreenTarget::PixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  DrawPending();
  const int row = surface_->h - 1 - y;
  // Rows may be padded: step by the pitch, not by width * 4.
  const auto* bytes = static_cast<const Uint8*>(surface_->pixels);
  const Uint32 pixel = *reinterpret_cast<const Uint32*>(bytes + row * surface_->pitch + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace ideora
