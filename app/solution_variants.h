#pragma once
// Variants of a recorded solution: the same gesture drawn a little off, a
// little larger or smaller, or at another frame rate. A level whose solution
// only works to the millimetre, or only at 60 frames a second, is not fair to a
// finger; the verifier replays these to find such levels.
#include <string>
#include <vector>

#include "platform/input/scripted_input_source.h"

namespace ideora {

// Every pointer position moved by `offset` (world units for world positions,
// pixels for screen ones).
ScriptedInputSource Shifted(const ScriptedInputSource& script, Vec2 offset);

// Each stroke (a finger or the mouse from down to up) scaled by `factor` about
// the mean of its own points, so it stays where it was drawn.
ScriptedInputSource Scaled(const ScriptedInputSource& script, float factor);

// How a player draws one stroke of a solution differently: moved, turned
// (radians) and scaled about the stroke's own centre, and drawn `speed` times
// as fast.
struct StrokeChange {
  Vec2 shift{};
  float turn = 0;
  float scale = 1;
  float speed = 1;
};

// The strokes the script draws: a finger or the mouse from down to up.
int StrokeCount(const ScriptedInputSource& script);

// Stroke k changed by changes[k] (strokes past the list stay as they are).
// What follows a stroke drawn slower starts later by the time that stroke
// took longer, what follows a faster one earlier, so no two strokes overlap
// that did not before.
ScriptedInputSource Reshaped(const ScriptedInputSource& script, const std::vector<StrokeChange>& changes);

// The script re-timed from `fromFps` to `toFps` frames a second: every event
// keeps its real time, rounded to the nearest frame of the new rate.
ScriptedInputSource Retimed(const ScriptedInputSource& script, double fromFps, double toFps);

struct SolutionVariant {
  std::string name;            // e.g. "shift +0.2,0", "120 fps"
  ScriptedInputSource script;
  double fps = 60;             // the frame rate to replay it at
};

// The variants the verifier tries: small shifts, small scales, and the other
// frame rates a player's screen may run at.
std::vector<SolutionVariant> SolutionVariants(const ScriptedInputSource& solution);

}  // namespace ideora
