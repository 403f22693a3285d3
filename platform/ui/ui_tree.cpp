/*
 * Works out where interface objects fall on the screen, in two directions. For one object it
 * climbs to the layout root and places the ancestors' rectangles on the way back down; for the
 * whole interface it descends from each root canvas and hands every child its parent's finished
 * rectangle. Both directions place objects through the same function and carry the root canvas's
 * scale unchanged, so a rectangle looked up for a press matches the one that was drawn.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ideora {
namespace {

Rect WholeScreen(Engine& engine) {
  return {0, 0, static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight())};
}

// An object without a RectTransform takes over its parent's rectangle whole, so plain grouping
// objects don't disturb the layout below them.
Rect Place(const GameObject& object, Rect parent, float scale) {
  const auto* layout = object.GetComponent<RectTransform>();
  return layout ? layout->RectIn(parent, scale) : parent;
}

// The object and its ancestors up to the layout root: the topmost canvas
// above it, or the topmost object when there is no canvas.
struct Lineage {
  std::vector<const GameObject*> upward;  // the object first
  const Canvas* canvas = nullptr;         // on upward.back() when set
};

Lineage LineageOf(const GameObject& object) {
  Lineage lineage;
  // Each canvas met on the way up overwrites the one before, so the topmost wins. For label,
  // canvas, group, canvas, plain object, rootEnd ends at 4 and the resize drops the plain object.
  size_t rootEnd = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    lineage.upward.push_back(&t->gameObject());
    if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) {
      lineage.canvas = canvas;
      rootEnd = lineage.upward.size();
    }
  }
  if (lineage.canvas) lineage.upward.resize(rootEnd);
  return lineage;
}

bool IsRootCanvas(const GameObject& object) {
  if (!object.GetComponent<Canvas>()) return false;
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

// An inactive child hides its whole subtree. Checking activeSelf is enough, because the walk
// starts at a root active in the hierarchy and enters only active children. A nested canvas is
// walked like any other object.
void CollectBelow(GameObject& object, UiSpace space, std::vector<UiElement>& out) {
  for (Transform* child : object.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf()) continue;
    const Rect rect = Place(o, space.rect, space.scale);
    out.push_back({&o, rect, space.scale});
    CollectBelow(o, {rect, space.scale}, out);
  }
}

}  // namespace

UiSpace ParentSpaceOf(const GameObject& object) {
  const Lineage lineage = LineageOf(object);
  UiSpace space{WholeScreen(object.engine()), lineage.canvas ? lineage.canvas->ScaleFactor() : 1.0f};
  // Down from the root to the object's parent. A root canvas covers the
  // screen as it is; a root without a canvas is laid out against it.
  const size_t top = lineage.canvas ? lineage.upward.size() - 1 : lineage.upward.size();
  // Index 0, the object itself, is never placed here. For label, panel, canvas, top is 2 and only
  // the panel at index 1 is placed; without a canvas, top would be 3 and the topmost object would
  // be placed first, against the screen.
  for (size_t i = top; i-- > 1;) space.rect = Place(*lineage.upward[i], space.rect, space.scale);
  return space;
}

Rect ScreenRectOf(const GameObject& object) {
  // A root canvas covers the screen whatever its RectTransform says, so it must not reach Place.
  if (IsRootCanvas(object)) return WholeScreen(object.engine());
  const UiSpace parent = ParentSpaceOf(object);
  return Place(object, parent.rect, parent.scale);
}

std::vector<UiElement> CollectUiElements(Engine& engine) {
  std::vector<GameObject*> roots;
  for (const auto& o : engine.scene().objects())
    if (!o->isTemplate() && o->activeInHierarchy() && IsRootCanvas(*o) && o->GetComponent<Canvas>()->awoken())
      roots.push_back(o.get());
  // The sort has to be stable: canvases with equal sorting order keep their scene order.
  std::stable_sort(roots.begin(), roots.end(), [](const GameObject* a, const GameObject* b) {
    return a->GetComponent<Canvas>()->sortingOrder() < b->GetComponent<Canvas>()->sortingOrder();
  });
  std::vector<UiElement> out;
  const Rect screen = WholeScreen(engine);
  for (GameObject* root : roots) {
    const float scale = root->GetComponent<Canvas>()->ScaleFactor();
    out.push_back({root, screen, scale});
    CollectBelow(*root, {screen, scale}, out);
  }
  return out;
}

}  // namespace ideora
