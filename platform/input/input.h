#pragma once
// What the player is doing, as the game reads it once per frame: touches,
// the mouse and keys.
//
// Input sources feed raw events at any time between frames; BeginFrame turns
// everything that arrived since the last frame into this frame's state. A
// finger or button that goes down and up between two frames is never lost:
// it is down (Began, ButtonDown) this frame and up (Ended, ButtonUp) the next.
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key.h"
#include "platform/input/switch_states.h"

namespace ideora {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels, origin at the bottom-left, y up
  TouchPhase phase = TouchPhase::Began;
  friend bool operator==(const Touch&, const Touch&) = default;
};

class Input {
 public:
  // 0 primary (left), 1 secondary (right), 2 middle, 3 and 4 the side buttons.
  static constexpr int kMouseButtonCount = 5;

  // This frame's touches, the one down longest first. An ended or cancelled
  // touch stays listed for the frame of that phase only.
  int touchCount() const { return static_cast<int>(visible_.size()); }
  // Throws std::out_of_range outside 0..touchCount()-1.
  const Touch& GetTouch(int index) const;

  Vec2 mousePosition() const { return mousePosition_; }  // screen pixels, as touches
  bool GetMouseButtonDown(int button) const;  // pressed this frame
  bool GetMouseButtonUp(int button) const;    // released this frame
  bool GetMouseButton(int button) const;      // held
  bool GetKeyDown(Key key) const { return keys_.pressed(Index(key)); }
  bool GetKeyUp(Key key) const { return keys_.released(Index(key)); }
  bool GetKey(Key key) const { return keys_.held(Index(key)); }

  // Raw events, in the order they happened. Positions are screen pixels.
  void FingerDown(int fingerId, Vec2 position);
  void FingerMove(int fingerId, Vec2 position);
  // `releasesPrimary`: the lift is also a release of the primary mouse
  // button, seen in the same frame as the touch's Ended.
  void FingerUp(int fingerId, Vec2 position, bool releasesPrimary = false);
  void FingerCancel(int fingerId);
  void MouseMove(Vec2 position);
  void MouseButton(int button, bool down, Vec2 position);
  void KeyEvent(Key key, bool down);

  void BeginFrame();

  // The interface takes a touch that began on one of its controls: from now
  // until it has ended, touchCount() and GetTouch() no longer list it.
  void ClaimTouch(int fingerId);
  bool IsClaimed(int fingerId) const;
  // Every touch of this frame, claimed or not, the one down longest first.
  const std::vector<Touch>& AllTouches() const { return all_; }

 private:
  enum class EventKind { FingerDown, FingerMove, FingerUp, FingerCancel, MouseMove, MouseButton, Key };
  struct RawEvent {
    EventKind kind;
    int id = 0;  // finger id, mouse button or key
    Vec2 position;
    bool down = false;
    bool movesMouse = false;
    bool releasesPrimary = false;
  };
  struct TrackedTouch {
    Touch touch;
    Vec2 lastFramePosition;
    bool claimed = false;
  };
  void RebuildTouchLists();
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static bool IsButton(int button) { return button >= 0 && button < kMouseButtonCount; }
  void Queue(const RawEvent& event) { pending_.push_back(event); }
  TrackedTouch* FindTouch(int fingerId);
  // False when the event must wait for the next frame.
  bool Apply(const RawEvent& event);
  bool ApplyToFinger(const RawEvent& event);

  std::vector<RawEvent> pending_;
  std::vector<TrackedTouch> touches_;
  std::vector<Touch> all_;
  std::vector<Touch> visible_;  // not claimed
  Vec2 mousePosition_;
  SwitchStates<kMouseButtonCount> mouseButtons_;
  SwitchStates<kKeyCount> keys_;
};

}  // namespace ideora
