/*
 * Translates finger and mouse events into calls on Input, with held_ as the shared record of which
 * touches are down. A press gets an entry and a game finger id, moves and lifts look that entry
 * up, and a lift or cancel erases it. The left mouse button takes part as an entry without a
 * device finger, so Find(std::nullopt) means the mouse. An event for a finger that has no entry is
 * dropped.
 */
#include "platform/input/pointer_mapping.h"

#include <algorithm>

#include "platform/core/coordinate_limits.h"

namespace ideora {
namespace {

constexpr int kPrimaryButton = 0;

}  // namespace

PointerMapping::HeldList::iterator PointerMapping::Find(const std::optional<DeviceFinger>& finger) {
  return std::find_if(held_.begin(), held_.end(), [&](const HeldTouch& t) { return t.finger == finger; });
}

// Tries ids upward from 0, so a gap is filled first: with 0 and 2 held the next press gets 1.
int PointerMapping::FreeFingerId() const {
  int id = 0;
  while (std::any_of(held_.begin(), held_.end(), [&](const HeldTouch& t) { return t.fingerId == id; })) ++id;
  return id;
}

int PointerMapping::Press(const std::optional<DeviceFinger>& finger, Vec2 at) {
  const int id = FreeFingerId();
  held_.push_back({finger, id, at});
  return id;
}

void PointerMapping::FingerDown(Input& input, DeviceFinger finger, Vec2 position) {
  if (!InsideScreenRange(position)) return;  // not held, so its moves and lift find nothing
  if (auto it = Find(finger); it != held_.end()) {
    it->at = position;
    input.FingerMove(it->fingerId, position);  // a repeated down: still the same finger
    return;
  }
  input.FingerDown(Press(finger, position), position);
}

void PointerMapping::FingerMove(Input& input, DeviceFinger finger, Vec2 position) {
  if (!InsideScreenRange(position)) return;
  if (auto it = Find(finger); it != held_.end()) {
    it->at = position;
    input.FingerMove(it->fingerId, position);
  }
}

void PointerMapping::FingerUp(Input& input, DeviceFinger finger, Vec2 position) {
  auto it = Find(finger);
  if (it == held_.end()) return;
  // While the real left button is held, the primary button is the mouse's.
  const bool mouseHeld = Find(std::nullopt) != held_.end();
  // Being first in held_ counts, not having id 0: once finger 0 has lifted, finger 1 moves to the
  // front and its own lift releases the primary button.
  input.FingerUp(it->fingerId, InsideScreenRange(position) ? position : it->at, it == held_.begin() && !mouseHeld);
  held_.erase(it);
}

void PointerMapping::FingerCancel(Input& input, DeviceFinger finger) {
  auto it = Find(finger);
  if (it == held_.end()) return;
  input.FingerCancel(it->fingerId);
  held_.erase(it);
}

void PointerMapping::CancelAll(Input& input) {
  for (const HeldTouch& t : held_) input.FingerCancel(t.fingerId);
  held_.clear();
}

void PointerMapping::MouseMove(Input& input, Vec2 position) {
  if (!InsideScreenRange(position)) return;
  mouseAt_ = position;
  input.MouseMove(position);
  if (auto it = Find(std::nullopt); it != held_.end()) input.FingerMove(it->fingerId, position);
}

void PointerMapping::MouseButton(Input& input, int button, bool down, Vec2 position) {
  // Buttons are 0 to 4; others pass through for Input to ignore.
  const unsigned bit = button >= 0 && button < Input::kMouseButtonCount ? 1u << button : 0u;
  // A refused press leaves its bit set, so the matching release is swallowed below wherever it
  // happens. A release off the screen whose press was accepted continues at mouseAt_, so the
  // button cannot stay stuck down.
  if (!InsideScreenRange(position)) {
    if (down) {
      refusedButtons_ |= bit;
      return;
    }
    position = mouseAt_;
  }
  if (!down && (refusedButtons_ & bit)) {
    refusedButtons_ &= ~bit;
    return;
  }
  // An accepted press clears a mark left by a refused one whose release never came; otherwise this
  // press would lose its own release.
  if (down) refusedButtons_ &= ~bit;
  mouseAt_ = position;
  input.MouseButton(button, down, position);
  if (button != kPrimaryButton) return;
  auto it = Find(std::nullopt);
  if (down && it == held_.end()) {
    input.FingerDown(Press(std::nullopt, position), position);
  } else if (down) {
    input.FingerMove(it->fingerId, position);  // its release was lost, e.g. outside the window
  } else if (it != held_.end()) {
    input.FingerUp(it->fingerId, position);
    held_.erase(it);
  }
}

}  // namespace ideora
