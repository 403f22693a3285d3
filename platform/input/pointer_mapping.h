#pragma once
// Mouse and touch screen, mapped the way the game expects them, for every
// input source (SDL and scripted alike, so a replay behaves like a player):
// - the left mouse button is also a touch, so the game plays with a mouse;
// - lifting the real touch that is touch 0 is also a release of the primary
//   mouse button, so rules that wait for a primary release work on a touch
//   screen too (not while the real left button is held; a cancelled touch
//   releases nothing);
// - device fingers get the game's finger ids: the smallest id that no held
//   touch has, so the mouse alone is always finger 0;
// - a position that is no place on any screen (not finite, or past
//   kScreenExtent: a broken device, a script's world point far outside the
//   world) is refused: a press there presses nothing, and its drag and
//   release go nowhere; a move there is dropped; a lift there still lifts,
//   where the touch last was.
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
    Vec2 at;  // the last position taken
  };
  using HeldList = std::vector<HeldTouch>;

  HeldList::iterator Find(const std::optional<DeviceFinger>& finger);
  int FreeFingerId() const;
  int Press(const std::optional<DeviceFinger>& finger, Vec2 at);

  HeldList held_;  // oldest first, the order in which Input lists them
  Vec2 mouseAt_;   // the last mouse position taken
  unsigned refusedButtons_ = 0;  // buttons pressed at no place: their releases go nowhere
};

}  // namespace ideora
