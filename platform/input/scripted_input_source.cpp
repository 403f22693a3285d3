/*
 * Holds a list of input events sorted by frame and feeds one frame's worth into Input on request.
 * Events go through a PointerMapping, as a real device's would, so a scripted left button also
 * makes a touch. Play just queues events, so Input::BeginFrame has to run afterwards for them to
 * show.
 */
#include "platform/input/scripted_input_source.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ideora {
namespace {

// Orders events by frame against a frame number, either way round.
struct ByFrame {
  bool operator()(const ScriptedEvent& e, int frame) const { return e.frame < frame; }
  bool operator()(int frame, const ScriptedEvent& e) const { return frame < e.frame; }
};

}  // namespace

void ScriptedInputSource::Add(const ScriptedEvent& event) {
  if (event.frame < 0) throw std::invalid_argument("scripted input: negative frame " + std::to_string(event.frame));
  // upper_bound inserts behind events of the same frame, so they play in the order they were
  // added. Play's search relies on this sorting.
  events_.insert(std::upper_bound(events_.begin(), events_.end(), event.frame, ByFrame{}), event);
}

// Three points from frame 10 at 5 frames each give a down at 10, moves at 15 and 20, and an up at
// 25 on the last point; 25 is returned. A single point becomes a press held for framesPerPoint
// frames.
int ScriptedInputSource::AddDrag(int startFrame, const std::vector<Vec2>& points, int framesPerPoint,
                                 PositionSpace space, int finger) {
  if (points.empty()) throw std::invalid_argument("scripted input: a drag needs at least one point");
  if (framesPerPoint < 1) throw std::invalid_argument("scripted input: framesPerPoint below 1");
  const auto frameOf = [&](std::size_t i) { return startFrame + static_cast<int>(i) * framesPerPoint; };
  auto event = [&](int frame, ScriptedEventKind kind, Vec2 position) {
    ScriptedEvent e;
    e.frame = frame;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    e.space = space;
    return e;
  };
  Add(event(startFrame, ScriptedEventKind::FingerDown, points.front()));
  for (std::size_t i = 1; i < points.size(); ++i) Add(event(frameOf(i), ScriptedEventKind::FingerMove, points[i]));
  const int upFrame = frameOf(points.size());
  Add(event(upFrame, ScriptedEventKind::FingerUp, points.back()));
  return upFrame;
}

// Nothing marks an event as played, while pointers_ remembers what is held from call to call.
// Frames should therefore be played once each, in rising order.
void ScriptedInputSource::Play(int frame, Input& input, const WorldToScreen& worldToScreen) {
  const auto [first, last] = std::equal_range(events_.begin(), events_.end(), frame, ByFrame{});
  for (auto it = first; it != last; ++it) {
    const ScriptedEvent& e = *it;
    // Converted when the event plays, not when it was added, and just for kinds that have a
    // position.
    const auto at = [&] { return e.space == PositionSpace::World ? worldToScreen(e.position) : e.position; };
    const DeviceFinger finger{0, e.finger};
    switch (e.kind) {
      case ScriptedEventKind::FingerDown: pointers_.FingerDown(input, finger, at()); break;
      case ScriptedEventKind::FingerMove: pointers_.FingerMove(input, finger, at()); break;
      case ScriptedEventKind::FingerUp: pointers_.FingerUp(input, finger, at()); break;
      case ScriptedEventKind::FingerCancel: pointers_.FingerCancel(input, finger); break;
      case ScriptedEventKind::MouseMove: pointers_.MouseMove(input, at()); break;
      case ScriptedEventKind::MouseButtonDown: pointers_.MouseButton(input, e.button, true, at()); break;
      case ScriptedEventKind::MouseButtonUp: pointers_.MouseButton(input, e.button, false, at()); break;
      case ScriptedEventKind::KeyDown: input.KeyEvent(e.key, true); break;
      case ScriptedEventKind::KeyUp: input.KeyEvent(e.key, false); break;
    }
  }
}

}  // namespace ideora
