#pragma once
// The interface's drawing kept from the last frame it was drawn: while
// nothing it shows has changed, the next frame takes the same commands
// instead of walking every canvas again, so an idle screen of many buttons
// costs what an idle screen of few does.
//
// Knowing that nothing changed costs a few numbers, not a walk: the scene
// counts changes to its objects (made, destroyed, woken, shown, hidden,
// moved to another parent) and, apart, every change to how a label, picture,
// rectangle or button looks, whose fields are private and set through
// Component::SetLook. Beside those, the screen's size, the font and its
// face.
#include <cstdint>

#include "platform/render/draw_list.h"

namespace ideora {

class Engine;
class Painter;

class UiDrawCache {
 public:
  // Everything the interface's look depends on, as it is now. The font is
  // read on a worker thread and may turn ready in the middle of a walk: a
  // walk keeps the stamp taken before it began, so a frame drawn without
  // some labels is never kept as the finished one.
  struct Stamp {
    std::uint64_t sceneRevision, looksRevision;
    int screenWidth, screenHeight;
    int fontState;
    int face;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  static Stamp Now(Engine& engine);

  // Draws what was drawn last time if nothing it shows has changed.
  bool Replay(Engine& engine, Painter& painter);
  // After drawing from `mark` on, with `stamp` taken before the walk:
  // keeps that for the next frames.
  void Store(Stamp stamp, Painter& painter, size_t mark);
  void Forget() { valid_ = false; }

 private:
  DrawList commands_;
  Stamp stamp_{};
  const void* renderer_ = nullptr;
  bool valid_ = false;
};

}  // namespace ideora
