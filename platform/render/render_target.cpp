#include "platform/render/render_target.h"

#include <SDL2/SDL.h>

namespace ideora {

bool RenderTarget::Fail(const std::string& what) {
  lastError_ = what + ": " + SDL_GetError();
  return false;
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
