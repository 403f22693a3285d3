/*
 * Turns raw events into a snapshot the game can read for a whole frame. The event methods just
 * queue into pending_; BeginFrame drops finished touches, resets the others and replays the queue
 * into touches_, the buttons and the keys. An event that would hide an earlier change of the same
 * frame goes back into pending_ for the next one. The lists the game reads are copies made from
 * touches_, rebuilt at the end of BeginFrame and when a touch is claimed.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ideora {
namespace {

constexpr int kPrimaryButton = 0;

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

const Touch& Input::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) {
    throw std::out_of_range("GetTouch(" + std::to_string(index) + ") with " +
                            std::to_string(touchCount()) + " touches");
  }
  return visible_[static_cast<std::size_t>(index)];
}

// The lists are rebuilt at once, so the claim shows within the current frame. That also shifts
// later indices down and ends the life of references GetTouch handed out. An unknown id is
// ignored.
void Input::ClaimTouch(int fingerId) {
  if (TrackedTouch* t = FindTouch(fingerId)) {
    t->claimed = true;
    RebuildTouchLists();
  }
}

bool Input::IsClaimed(int fingerId) const {
  for (const TrackedTouch& t : touches_)
    if (t.touch.fingerId == fingerId) return t.claimed;
  return false;
}

void Input::RebuildTouchLists() {
  all_.clear();
  visible_.clear();
  for (const TrackedTouch& t : touches_) {
    all_.push_back(t.touch);
    if (!t.claimed) visible_.push_back(t.touch);
  }
}

bool Input::GetMouseButtonDown(int button) const {
  return IsButton(button) && mouseButtons_.pressed(static_cast<std::size_t>(button));
}
bool Input::GetMouseButtonUp(int button) const {
  return IsButton(button) && mouseButtons_.released(static_cast<std::size_t>(button));
}
bool Input::GetMouseButton(int button) const {
  return IsButton(button) && mouseButtons_.held(static_cast<std::size_t>(button));
}

void Input::FingerDown(int fingerId, Vec2 position) { Queue({EventKind::FingerDown, fingerId, position}); }
void Input::FingerMove(int fingerId, Vec2 position) { Queue({EventKind::FingerMove, fingerId, position}); }
void Input::FingerUp(int fingerId, Vec2 position, bool releasesPrimary) {
  Queue({EventKind::FingerUp, fingerId, position, false, false, releasesPrimary});
}
void Input::FingerCancel(int fingerId) { Queue({EventKind::FingerCancel, fingerId, {}}); }
void Input::MouseMove(Vec2 position) { Queue({EventKind::MouseMove, 0, position, false, true}); }
void Input::MouseButton(int button, bool down, Vec2 position) {
  Queue({EventKind::MouseButton, button, position, down, true});
}
void Input::KeyEvent(Key key, bool down) { Queue({EventKind::Key, static_cast<int>(key), {}, down, false}); }

Input::TrackedTouch* Input::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

// A tap that arrives whole takes two frames: the down is applied as Began, the up returns false
// and waits, and the next BeginFrame turns the touch Stationary and then Ended.
bool Input::ApplyToFinger(const RawEvent& event) {
  TrackedTouch* tracked = FindTouch(event.id);
  if (event.kind == EventKind::FingerDown) {
    if (!tracked) {
      touches_.push_back({{event.id, event.position, TouchPhase::Began}, event.position});
      return true;
    }
    // The same id lifted this frame: its new touch begins next frame, so one
    // frame never lists two touches with one id.
    if (IsOver(tracked->touch.phase)) return false;
    tracked->touch.position = event.position;  // a repeated down is still the same finger
    return true;
  }
  if (!tracked || IsOver(tracked->touch.phase)) return true;  // nothing to move or end
  if (event.kind == EventKind::FingerMove) {
    tracked->touch.position = event.position;
    return true;
  }
  // Began and Ended never share a frame: the game must see the touch begin.
  if (tracked->touch.phase == TouchPhase::Began) return false;
  if (event.kind == EventKind::FingerUp) {
    tracked->touch.phase = TouchPhase::Ended;
    tracked->touch.position = event.position;
  } else {
    // A cancel carries no position, so the touch keeps its last one.
    tracked->touch.phase = TouchPhase::Canceled;
  }
  return true;
}

bool Input::Apply(const RawEvent& event) {
  switch (event.kind) {
    case EventKind::FingerDown:
    case EventKind::FingerMove:
    case EventKind::FingerUp:
    case EventKind::FingerCancel:
      return ApplyToFinger(event);
    case EventKind::MouseMove:
      return true;
    case EventKind::MouseButton:
      // An unknown button counts as applied; returning false would queue it again frame after
      // frame.
      return !IsButton(event.id) || mouseButtons_.Apply(static_cast<std::size_t>(event.id), event.down);
    case EventKind::Key:
      return keys_.Apply(static_cast<std::size_t>(event.id), event.down);
  }
  return true;
}

void Input::BeginFrame() {
  // Must come before the reset below, which would turn a finished touch back into a Stationary
  // one.
  std::erase_if(touches_, [](const TrackedTouch& t) { return IsOver(t.touch.phase); });
  // Stationary until this frame's events say otherwise.
  for (TrackedTouch& t : touches_) {
    t.lastFramePosition = t.touch.position;
    t.touch.phase = TouchPhase::Stationary;
  }
  mouseButtons_.BeginFrame();
  keys_.BeginFrame();

  std::vector<RawEvent> arrived;
  // Emptying pending_ first lets process() put waiting events back into it while this loop walks
  // the old ones.
  arrived.swap(pending_);
  // Once an event of a finger, button or key waits for the next frame, that
  // finger's, button's or key's later events wait behind it, in order.
  std::vector<std::pair<EventKind, int>> waiting;
  auto channelOf = [](const RawEvent& e) -> std::optional<std::pair<EventKind, int>> {
    switch (e.kind) {
      case EventKind::MouseMove:
        return std::nullopt;
      case EventKind::MouseButton:
      case EventKind::Key:
        return std::pair{e.kind, e.id};
      default:  // every event of one finger shares one channel
        return std::pair{EventKind::FingerDown, e.id};
    }
  };
  auto process = [&](RawEvent event) {
    // The pointer moves in arrival order even when a button change waits.
    if (event.movesMouse) {
      mousePosition_ = event.position;
      // Cleared so that an event which waits does not pull the pointer back to an old place when
      // it is replayed next frame.
      event.movesMouse = false;
    }
    const auto channel = channelOf(event);
    const bool queued = channel && std::find(waiting.begin(), waiting.end(), *channel) != waiting.end();
    if (!queued && Apply(event)) return true;
    if (channel && !queued) waiting.push_back(*channel);
    pending_.push_back(event);
    return false;
  };
  for (const RawEvent& event : arrived) {
    // A lift that waits keeps its releasesPrimary flag, so the button release is made in the frame
    // that applies the lift. The release goes through process() too, and so queues behind earlier
    // waiting events of that button.
    if (process(event) && event.releasesPrimary) {
      process({EventKind::MouseButton, kPrimaryButton, event.position, false, true});
    }
  }

  for (TrackedTouch& t : touches_) {
    // Compares the frame's start and end, so a finger that moves away and back stays Stationary.
    // Began and the final phases are left alone.
    if (t.touch.phase == TouchPhase::Stationary && !(t.touch.position == t.lastFramePosition)) {
      t.touch.phase = TouchPhase::Moved;
    }
  }
  RebuildTouchLists();
}

}  // namespace ideora
