/*
 * Derives altered copies of an input script: moved, resized, reshaped stroke by stroke, or
 * renumbered for another frame rate. The source script is only read; each function builds a new
 * one. Shifted and Retimed treat events one by one, while Scaled goes through Reshaped, which
 * first groups events into strokes so that each can change about its own centre. SolutionVariants
 * combines these into a fixed set of nine named variants.
 */
#include "app/solution_variants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace ideora {
namespace {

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
  // The mouse gets -1 to keep it apart from finger numbers, which must therefore not be negative.
  return finger ? e.finger : -1;
}

// Only button 0 opens or closes a stroke. Another button pressed meanwhile still counts as a point
// of the open stroke.
bool Begins(const ScriptedEvent& e) {
  return e.kind == ScriptedEventKind::FingerDown || (e.kind == ScriptedEventKind::MouseButtonDown && e.button == 0);
}

bool Ends(const ScriptedEvent& e) {
  return e.kind == ScriptedEventKind::FingerUp || (e.kind == ScriptedEventKind::MouseButtonUp && e.button == 0);
}

// Numbers each positioned event's stroke; a hover between strokes belongs to none.
struct Strokes {
  std::vector<int> of;       // per event: its stroke, or -1
  std::vector<Vec2> centre;  // per stroke: the mean of its points
  std::vector<int> begin, end;  // per stroke: the frames of its first and last event
};

// One pass with at most one open stroke per pointer, so two fingers can draw interleaved strokes.
// Points at (0,0), (2,0) and (4,0) give the centre (2,0).
Strokes FindStrokes(const std::vector<ScriptedEvent>& events) {
  Strokes s;
  s.of.assign(events.size(), -1);
  std::map<int, int> openStroke;  // pointer -> stroke being drawn
  std::vector<int> count;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ScriptedEvent& e = events[i];
    if (!HasPosition(e)) continue;
    const int pointer = PointerOf(e);
    if (Begins(e)) {
      // A second press with no release between opens a new stroke; the earlier one keeps the
      // points it has.
      openStroke[pointer] = static_cast<int>(s.centre.size());
      s.centre.push_back({});
      count.push_back(0);
      s.begin.push_back(e.frame);
      s.end.push_back(e.frame);
    }
    const auto open = openStroke.find(pointer);
    if (open == openStroke.end()) continue;
    const int stroke = open->second;
    s.of[i] = stroke;
    s.centre[stroke] += e.position;
    ++count[stroke];
    s.end[stroke] = e.frame;
    if (Ends(e)) openStroke.erase(open);
  }
  // The event that opens a stroke is counted too, so no count is zero here.
  for (std::size_t k = 0; k < s.centre.size(); ++k) s.centre[k] = s.centre[k] * (1.0f / static_cast<float>(count[k]));
  return s;
}

}  // namespace

ScriptedInputSource Shifted(const ScriptedInputSource& script, Vec2 offset) {
  return Mapped(script, [&](ScriptedEvent& e) {
    if (HasPosition(e)) e.position = e.position + offset;
  });
}

ScriptedInputSource Scaled(const ScriptedInputSource& script, float factor) {
  StrokeChange change;
  change.scale = factor;
  // Each stroke grows about its own centre, so the distances between centres stay the same.
  return Reshaped(script, std::vector<StrokeChange>(StrokeCount(script), change));
}

int StrokeCount(const ScriptedInputSource& script) {
  return static_cast<int>(FindStrokes(script.events()).centre.size());
}

ScriptedInputSource Reshaped(const ScriptedInputSource& script, const std::vector<StrokeChange>& changes) {
  const std::vector<ScriptedEvent>& events = script.events();
  const Strokes strokes = FindStrokes(events);
  const auto changeOf = [&](int stroke) {
    // A list shorter than the number of strokes is allowed: the rest get a default StrokeChange.
    return static_cast<std::size_t>(stroke) < changes.size() ? changes[stroke] : StrokeChange{};
  };
  // Frames a stroke gains (slower) or loses (faster); what comes after it moves by as much.
  const auto lateness = [&](int frame, int exceptStroke) {
    double frames = 0;
    // A 20-frame stroke at speed 2 adds 20 * (1/2 - 1) = -10 frames, at speed 0.5 it adds 20. Only
    // strokes that ended before `frame` count, so overlapping strokes do not delay each other.
    // Speed must not be zero.
    for (std::size_t k = 0; k < strokes.begin.size(); ++k)
      if (static_cast<int>(k) != exceptStroke && strokes.end[k] < frame)
        frames += (strokes.end[k] - strokes.begin[k]) * (1 / changeOf(static_cast<int>(k)).speed - 1);
    return frames;
  };
  ScriptedInputSource out;
  for (std::size_t i = 0; i < events.size(); ++i) {
    ScriptedEvent e = events[i];
    const int k = strokes.of[i];
    if (k < 0) {
      // No stroke has the number -1, so all earlier strokes count for an event outside them.
      e.frame = std::max(0, static_cast<int>(std::lround(e.frame + lateness(e.frame, -1))));
      out.Add(e);
      continue;
    }
    const StrokeChange c = changeOf(k);
    const Vec2 centre = strokes.centre[k];
    // Scale and turn act on the offset from the centre and the shift comes last, so it is neither
    // scaled nor turned. The turn is in radians: a quarter turn takes (1,0) to (0,1).
    const Vec2 d = (e.position - centre) * c.scale;
    const float cs = std::cos(c.turn), sn = std::sin(c.turn);
    e.position = centre + c.shift + Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    // The start moves with earlier strokes, then the stroke's own frames are divided by its speed.
    // With nothing before it, a stroke from frame 30 at speed 2 has its frame 50 land on 30 + 20 /
    // 2 = 40.
    const double start = strokes.begin[k] + lateness(strokes.begin[k], k);
    e.frame = std::max(0, static_cast<int>(std::lround(start + (e.frame - strokes.begin[k]) / c.speed)));
    out.Add(e);
  }
  return out;
}

ScriptedInputSource Retimed(const ScriptedInputSource& script, double fromFps, double toFps) {
  return Mapped(script, [&](ScriptedEvent& e) {
    // Frame 90 at 60 fps becomes 45 at 30 fps, the same 1.5 s. Going to a lower rate can merge
    // frames: 1 gives 0.5, which rounds up to 1, and 2 gives 1 as well.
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
    // The rate is kept with the script, because the new frame numbers match the old timing only
    // when played at that rate.
    variants.push_back({name, Retimed(solution, 60, fps), fps});
  }
  return variants;
}

}  // namespace ideora
