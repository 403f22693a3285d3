#pragma once
// Reads SDL's events into Input. SDL's own touch↔mouse synthesis is switched
// off; PointerMapping does that mapping the same way for every source.
//
// SDL gives mouse positions in window coordinates (points, origin top-left)
// and finger positions normalised 0..1 across the window; Input wants
// drawable pixels with the origin at the bottom-left. On a high-DPI screen a
// point is several pixels, so the caller says what both sizes are.
#include <functional>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/pointer_mapping.h"

union SDL_Event;

namespace ideora {

struct WindowMetrics {
  int pointWidth = 0, pointHeight = 0;  // SDL_GetWindowSize
  int pixelWidth = 0, pixelHeight = 0;  // the drawable, e.g. SDL_GetRendererOutputSize
  // Where the drawn frame's bottom-left corner lies in the drawable (pixels,
  // y up) when bars surround it: positions are reported from there.
  int originX = 0, originY = 0;
  // The drawn frame's size in pixels; 0 is the whole drawable. A press or
  // finger that lands outside it (on a bar) is dropped with its release.
  int frameWidth = 0, frameHeight = 0;
};

class SdlInputSource {
 public:
  // `metrics` is asked again for every pointer event: windows get resized.
  explicit SdlInputSource(std::function<WindowMetrics()> metrics);

  // Drains SDL's event queue into `input`; true when the window asked to quit.
  bool Poll(Input& input);
  // One event; true when it asks to quit. Needs no window or SDL_Init.
  bool Handle(const SDL_Event& event, Input& input);

 private:
  Vec2 FromWindow(int x, int y) const;
  Vec2 FromNormalised(float x, float y) const;
  bool OnFrame(Vec2 position) const;

  std::function<WindowMetrics()> metrics_;
  PointerMapping pointers_;
  // Presses and fingers that began on a bar: their moves and releases go nowhere.
  unsigned droppedButtons_ = 0;
  std::vector<DeviceFinger> droppedFingers_;
};

}  // namespace ideora
