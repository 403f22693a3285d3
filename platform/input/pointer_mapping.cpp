/*
 * Translates device fingers and the mouse into calls on Input, with held_ as the record of what is
 * down. A press takes a free id and joins the end of the list, moves look that entry up, and a
 * lift or cancel reports the id and removes it. The left mouse button is the entry without a
 * device finger, so it shares the ids with real fingers.
 */
#include "platform/input/pointer_mapping.h"

#include <algorithm>

namespace ideora {
namespace {

constexpr int kPrimaryButton = 0;

}  // namespace

PointerMapping::HeldList::iterator PointerMapping::Find(const std::optional<DeviceFinger>& finger) {
  return std::find_if(held_.begin(), held_.end(), [&](const HeldTouch& t) { return t.finger == finger; });
}

// With 0 and 2 held the answer is 1. An id is free right after its lift, so a quick second press
// can reuse it; Input then starts that touch a frame later.
int PointerMapping::FreeFingerId() const {
  int id = 0;
  while (std::any_of(held_.begin(), held_.end(), [&](const HeldTouch& t) { return t.fingerId == id; })) ++id;
  return id;
}

int PointerMapping::Press(const std::optional<DeviceFinger>& finger) {
  const int id = FreeFingerId();
  held_.push_back({finger, id});
  return id;
}

void PointerMapping::FingerDown(Input& input, DeviceFinger finger, Vec2 position) {
  if (auto it = Find(finger); it != held_.end()) {
    input.FingerMove(it->fingerId, position);  // a repeated down: still the same finger
    return;
  }
  input.FingerDown(Press(finger), position);
}

void PointerMapping::FingerMove(Input& input, DeviceFinger finger, Vec2 position) {
  if (auto it = Find(finger); it != held_.end()) input.FingerMove(it->fingerId, position);
}

void PointerMapping::FingerUp(Input& input, DeviceFinger finger, Vec2 position) {
  auto it = Find(finger);
  if (it == held_.end()) return;
  // While the real left button is held, the primary button is the mouse's.
  const bool mouseHeld = Find(std::nullopt) != held_.end();
  // The front entry is the oldest touch. This must be tested before the erase, which changes the
  // front.
  input.FingerUp(it->fingerId, position, it == held_.begin() && !mouseHeld);
  held_.erase(it);
}

void PointerMapping::FingerCancel(Input& input, DeviceFinger finger) {
  auto it = Find(finger);
  if (it == held_.end()) return;
  input.FingerCancel(it->fingerId);
  held_.erase(it);
}

void PointerMapping::CancelAll(Input& input) {
  // Later lifts of these touches find no entry and are dropped.
  for (const HeldTouch& t : held_) input.FingerCancel(t.fingerId);
  held_.clear();
}

void PointerMapping::MouseMove(Input& input, Vec2 position) {
  input.MouseMove(position);
  if (auto it = Find(std::nullopt); it != held_.end()) input.FingerMove(it->fingerId, position);
}

void PointerMapping::MouseButton(Input& input, int button, bool down, Vec2 position) {
  input.MouseButton(button, down, position);
  if (button != kPrimaryButton) return;
  auto it = Find(std::nullopt);
  if (down && it == held_.end()) {
    input.FingerDown(Press(std::nullopt), position);
  } else if (down) {
    input.FingerMove(it->fingerId, position);  // its release was lost, e.g. outside the window
  } else if (it != held_.end()) {
    // No releasesPrimary here: the button's own release was already sent above.
    input.FingerUp(it->fingerId, position);
    held_.erase(it);
  }
}

}  // namespace ideora
