#pragma once
// Walking interface hierarchies: which objects are shown, in which order,
// and where their rectangles fall on the screen.
#include <vector>

#include "platform/render/rect.h"

namespace ideora {

class Engine;
class GameObject;

// A rectangle to lay out in and the canvas scale that goes with it.
struct UiSpace {
  Rect rect;        // screen pixels, origin bottom-left
  float scale = 1;  // screen pixels per reference pixel
};

// The space `object` lays out in: its parent's rectangle, the whole screen
// for a canvas's direct children.
UiSpace ParentSpaceOf(const GameObject& object);
// The object's own rectangle; a root canvas covers the whole screen.
Rect ScreenRectOf(const GameObject& object);

struct UiElement {
  GameObject* object;
  Rect rect;
  float scale;
};

// Every shown object under every active root canvas, back to front: canvases
// by sorting order (then scene order), each hierarchy parent first, children
// in order, so later siblings lie on top.
std::vector<UiElement> CollectUiElements(Engine& engine);

}  // namespace ideora
