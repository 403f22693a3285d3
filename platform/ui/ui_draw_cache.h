#pragma once
// The interface's drawing kept from the last frame it was drawn: while
// nothing it shows has changed, the next frame takes the same commands
// instead of walking every canvas again, so an idle screen of many buttons
// costs what an idle screen of few does.
//
// What counts as a change: the scene's objects (made, destroyed, woken,
// shown, hidden, moved to another parent), the screen's size, the font and
// its face, and every field that decides how a label, picture or rectangle
// looks, compared by value, so fields set directly are seen too.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace ideora {

class Canvas;
class Engine;
class Image;
class Painter;
class RectTransform;
class Selectable;
class Text;
struct UiElement;

class UiDrawCache {
 public:
  // What every element's look depends on. The font is read on a worker
  // thread and may turn ready in the middle of a walk: a walk keeps the
  // state seen before it began, so a frame drawn without some labels is
  // never kept as the finished one.
  struct Surroundings {
    int screenWidth, screenHeight;
    int fontState;
    int face;
    friend bool operator==(const Surroundings&, const Surroundings&) = default;
  };
  static Surroundings Now(Engine& engine);

  // Draws what was drawn last time if nothing it shows has changed.
  bool Replay(Engine& engine, Painter& painter);
  // After drawing `elements` from `mark` on, in `around` as it was before
  // the walk: keeps that for the next frames.
  void Store(Engine& engine, Surroundings around, const std::vector<UiElement>& elements, Painter& painter,
             size_t mark);
  void Forget() { valid_ = false; }

 private:
  // The drawn components of one element, with what decides its place.
  struct Part {
    const Canvas* canvas;  // on root canvases
    const RectTransform* rect;
    const Selectable* selectable;
    std::vector<const Image*> images;
    std::vector<const Text*> texts;
  };
  // Hands every value the looks depend on to `put`, in one fixed order.
  template <class Sink>
  void Describe(Sink& put) const;

  std::vector<Part> parts_;
  DrawList commands_;
  std::string described_;  // the looks the commands were drawn from, as bytes
  Surroundings around_{};
  std::uint64_t sceneRevision_ = 0;
  const void* renderer_ = nullptr;
  bool valid_ = false;
};

}  // namespace ideora
