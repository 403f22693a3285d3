#pragma once
// Timed input for tests, replays and the level-solution verifier. Each event
// carries the frame it is fed on (0 = the first frame). Positions are screen
// pixels or world units; world positions are converted when they are played,
// through the converter the engine passes, because the camera can move.
//
// Events go through the same PointerMapping as the SDL source, so a script
// plays exactly like a player: a script's finger is a touch (lifting touch 0
// is also a primary release), its left mouse button is also touch 0. Finger
// numbers name fingers within the script; the game sees the finger ids the
// mapping gives out.
//
// JSON form, one event per line:
//   { "events": [
//     {"frame": 0, "kind": "fingerDown", "finger": 0, "position": [1.5, -2], "space": "world"},
//     {"frame": 4, "kind": "mouseButtonUp", "button": 0, "position": [360, 640]},
//     {"frame": 9, "kind": "keyDown", "key": "d"} ] }
// Kinds: fingerDown, fingerMove, fingerUp, fingerCancel (no position),
// mouseMove, mouseButtonDown, mouseButtonUp, keyDown, keyUp. "finger" and
// "button" default to 0, "space" to "screen". A world position lies within
// kWorldExtent of the origin, a screen position within kScreenExtent
// (coordinate_limits.h), and a frame is at most kMaxFileFrame; a file with
// one further out is refused.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/input/pointer_mapping.h"

namespace ideora {

enum class ScriptedEventKind {
  FingerDown, FingerMove, FingerUp, FingerCancel,
  MouseMove, MouseButtonDown, MouseButtonUp,
  KeyDown, KeyUp,
};

enum class PositionSpace { Screen, World };

struct ScriptedEvent {
  int frame = 0;
  ScriptedEventKind kind = ScriptedEventKind::FingerDown;
  int finger = 0;    // finger events
  int button = 0;    // mouse button events; 0 primary, as Input numbers them
  Key key = Key::A;  // key events
  Vec2 position;     // finger and mouse events, except fingerCancel
  PositionSpace space = PositionSpace::Screen;
  friend bool operator==(const ScriptedEvent&, const ScriptedEvent&) = default;
};

using WorldToScreen = std::function<Vec2(Vec2 world)>;

class ScriptedInputSource {
 public:
  // The last frame a file may ask for: ten minutes at 60 frames a second. A
  // replay runs until its last event, so an event at frame 2^31 - 1 ran for ever.
  static constexpr int kMaxFileFrame = 36000;

  // Events of one frame play in the order they were added. Throws
  // std::invalid_argument for a negative frame.
  void Add(const ScriptedEvent& event);

  // One finger: down at points[0] on `startFrame`, then a move to each later
  // point every `framesPerPoint` frames, and up at the last point
  // `framesPerPoint` frames after it (so the last point is also seen as a
  // move). Returns the frame of the up. Throws std::invalid_argument for no
  // points or framesPerPoint below 1.
  int AddDrag(int startFrame, const std::vector<Vec2>& points, int framesPerPoint, PositionSpace space,
              int finger = 0);

  // Feeds the events of `frame`. `worldToScreen` is needed only when one of
  // them has a world position.
  void Play(int frame, Input& input, const WorldToScreen& worldToScreen);
  // True once no event comes after `frame`.
  bool finished(int frame) const { return events_.empty() || events_.back().frame <= frame; }

  const std::vector<ScriptedEvent>& events() const { return events_; }

  std::string ToJson() const;
  // Nullopt with `error` naming the event and key when the text is malformed.
  static std::optional<ScriptedInputSource> FromJson(std::string_view json, std::string& error);
  // As FromJson; the error also names the file, or says it cannot be read.
  static std::optional<ScriptedInputSource> LoadFile(const std::string& path, std::string& error);

 private:
  std::vector<ScriptedEvent> events_;  // ordered by frame
  PointerMapping pointers_;
};

}  // namespace ideora
