/*
 * Replays the kept commands while the stamp and renderer match; otherwise the caller draws and
 * hands the result to Store.
 */
#include "platform/ui/ui_draw_cache.h"

#include "platform/render/painter.h"
#include "platform/scene/engine.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"

namespace ideora {

UiDrawCache::Stamp UiDrawCache::Now(Engine& engine) {
  const Scene& scene = engine.scene();
  return {scene.revision(),      scene.looksRevision(), engine.screenWidth(), engine.screenHeight(),
          static_cast<int>(FontLibrary::Shared().state()), TextFontFace()};
}

bool UiDrawCache::Replay(Engine& engine, Painter& painter) {
  if (!valid_ || painter.renderer() != renderer_ || !(Now(engine) == stamp_)) return false;
  painter.Draw(commands_);
  return true;
}

void UiDrawCache::Store(Stamp stamp, Painter& painter, size_t mark) {
  valid_ = painter.KeepSince(mark, commands_);
  // When the painter can't keep the commands, the cache stays invalid and the next Replay returns
  // false.
  if (!valid_) return;
  renderer_ = painter.renderer();
  stamp_ = stamp;
}

}  // namespace ideora
