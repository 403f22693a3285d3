/*
 * Builds altered copies of a recorded script, leaving the original untouched. Shifting and
 * retiming change each event on its own through Mapped, while scaling must first group events into
 * strokes, since it needs each stroke's mean. SolutionVariants combines these into nine named
 * variants: four shifts, two scales and three frame rates. Event order is kept throughout.
 */
#include "app/solution_variants.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace ideora {
namespace {

// Guards the position arithmetic: kinds not listed here pass through shifting and scaling
// unchanged.
bool HasPosition(const ScriptedEvent& e) {
  switch (e.kind) {
    case ScriptedEventKind::FingerDown:
    case ScriptedEventKind::FingerMove:
    case ScriptedEventKind::FingerUp:
    case ScriptedEventKind::MouseMove:
    case ScriptedEventKind::MouseButtonDown:
    case ScriptedEventKind::MouseButtonUp: return true;
    default: return false;
  }
}

ScriptedInputSource Mapped(const ScriptedInputSource& script, const std::function<void(ScriptedEvent&)>& change) {
  ScriptedInputSource out;
  for (ScriptedEvent e : script.events()) {
    change(e);
    out.Add(e);
  }
  return out;
}

// The pointer a positioned event belongs to: a finger, or the mouse.
int PointerOf(const ScriptedEvent& e) {
  const bool finger = e.kind == ScriptedEventKind::FingerDown || e.kind == ScriptedEventKind::FingerMove ||
                      e.kind == ScriptedEventKind::FingerUp;
  // All mouse events share the key -1, whichever button they carry, so the mouse has at most one
  // open stroke.
  return finger ? e.finger : -1;
}

// Only button 0 opens a mouse stroke, and only button 0 closes one in Ends.
bool Begins(const ScriptedEvent& e) {
  return e.kind == ScriptedEventKind::FingerDown || (e.kind == ScriptedEventKind::MouseButtonDown && e.button == 0);
}

bool Ends(const ScriptedEvent& e) {
  return e.kind == ScriptedEventKind::FingerUp || (e.kind == ScriptedEventKind::MouseButtonUp && e.button == 0);
}

}  // namespace

ScriptedInputSource Shifted(const ScriptedInputSource& script, Vec2 offset) {
  return Mapped(script, [&](ScriptedEvent& e) {
    if (HasPosition(e)) e.position = e.position + offset;
  });
}

// Works in two passes because a stroke's mean is known only after its last point. With points at x
// = 1 and x = 3 and a factor of 1.04, the centre is 2 and the points move to 0.96 and 3.04.
ScriptedInputSource Scaled(const ScriptedInputSource& script, float factor) {
  // Number each positioned event's stroke, then scale each stroke about its mean.
  const std::vector<ScriptedEvent>& events = script.events();
  std::vector<int> strokeOf(events.size(), -1);
  std::map<int, int> openStroke;  // pointer -> stroke being drawn
  std::vector<Vec2> sum;
  std::vector<int> count;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ScriptedEvent& e = events[i];
    if (!HasPosition(e)) continue;
    const int pointer = PointerOf(e);
    if (Begins(e)) {
      // The index of the sum about to be added. A second down without an up replaces the open
      // entry and starts a new stroke.
      openStroke[pointer] = static_cast<int>(sum.size());
      sum.push_back({});
      count.push_back(0);
    }
    const auto open = openStroke.find(pointer);
    if (open == openStroke.end()) continue;  // a hover between strokes stays where it is
    strokeOf[i] = open->second;
    sum[open->second] = sum[open->second] + e.position;
    ++count[open->second];
    // Closed only after the up event has been counted, so that event is scaled with its stroke.
    if (Ends(e)) openStroke.erase(open);
  }
  ScriptedInputSource out;
  for (std::size_t i = 0; i < events.size(); ++i) {
    ScriptedEvent e = events[i];
    // A numbered stroke has at least one counted point, so the division below never meets zero.
    if (const int s = strokeOf[i]; s >= 0) {
      const Vec2 centre = sum[s] * (1.0f / static_cast<float>(count[s]));
      e.position = centre + (e.position - centre) * factor;
    }
    out.Add(e);
  }
  return out;
}

ScriptedInputSource Retimed(const ScriptedInputSource& script, double fromFps, double toFps) {
  return Mapped(script, [&](ScriptedEvent& e) {
    // From 60 to 144 fps, frame 10 becomes 24. Going down to 30, frames 1 and 2 both land on frame
    // 1, as lround takes 0.5 away from zero.
    e.frame = static_cast<int>(std::lround(e.frame * toFps / fromFps));
  });
}

std::vector<SolutionVariant> SolutionVariants(const ScriptedInputSource& solution) {
  std::vector<SolutionVariant> variants;
  const float shift = 0.2f;
  for (Vec2 d : {Vec2{shift, 0}, Vec2{-shift, 0}, Vec2{0, shift}, Vec2{0, -shift}}) {
    char name[48];
    std::snprintf(name, sizeof name, "shift %+.1f,%+.1f", d.x, d.y);
    variants.push_back({name, Shifted(solution, d)});
  }
  for (float f : {0.96f, 1.04f}) {
    char name[32];
    std::snprintf(name, sizeof name, "scale %.2f", f);
    variants.push_back({name, Scaled(solution, f)});
  }
  for (double fps : {30.0, 120.0, 144.0}) {
    char name[32];
    std::snprintf(name, sizeof name, "%.0f fps", fps);
    // The rate is stored beside the script because the new frame numbers keep their real time only
    // when replayed at it; the other variants keep the default 60.
    variants.push_back({name, Retimed(solution, 60, fps), fps});
  }
  return variants;
}

}  // namespace ideora
