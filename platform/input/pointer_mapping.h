#pragma once
// Mouse and touch screen, mapped the way the game expects them, for every
// input source (SDL and scripted alike, so a replay behaves like a player):
// - the left mouse button is also a touch, so the game plays with a mouse;
// - lifting the real touch that is touch 0 is also a release of the primary
//   mouse button, so rules that wait for a primary release work on a touch
//   screen too (not while the real left button is held; a cancelled touch
//   releases nothing);
// - device fingers get the game's finger ids: the smallest id that no held
//   touch has, so the mouse alone is always finger 0.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace ideora {

// A finger as its device names it: SDL numbers fingers per touch device.
struct DeviceFinger {
  std::int64_t device = 0;
  std::int64_t finger = 0;
  friend bool operator==(const DeviceFinger&, const DeviceFinger&) = default;
};

class PointerMapping {
 public:
  void FingerDown(Input& input, DeviceFinger finger, Vec2 position);
  void FingerMove(Input& input, DeviceFinger finger, Vec2 position);
  void FingerUp(Input& input, DeviceFinger finger, Vec2 position);
  void FingerCancel(Input& input, DeviceFinger finger);
  // The system took every touch away (the window lost focus, the app went to
  // the background): each held touch, the mouse's too, is cancelled.
  void CancelAll(Input& input);
  void MouseMove(Input& input, Vec2 position);
  void MouseButton(Input& input, int button, bool down, Vec2 position);

 private:
  struct HeldTouch {
    std::optional<DeviceFinger> finger;  // none for the mouse
    int fingerId = 0;
  };
  using HeldList = std::vector<HeldTouch>;

  HeldList::iterator Find(const std::optional<DeviceFinger>& finger);
  int FreeFingerId() const;
  int Press(const std::optional<DeviceFinger>& finger);

  HeldList held_;  // oldest first, the order in which Input lists them
};

}  // namespace ideora
