#pragma once
// Plays one level headlessly from its first frame with scripted input (a
// solution, a tap, or nothing) and reports what happened: the verifier's and
// the level tests' common ground.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/scripted_input_source.h"

namespace ideora {

struct LevelOutcome {
  std::string scene;
  bool loaded = false;
  bool goalMet = false;   // the level-completed flag was set
  int strokes = 0;        // strokes started, taps included
  int stars = -1;         // the progress entry after the run; -1 if not scored
  double seconds = 0;     // game time until the goal was met (or the run ended)
  std::vector<Vec2> targets;  // where the "Target" bodies stood when the level opened
  std::string error;
};

struct LevelRunOptions {
  float dt = 1.0f / 60.0f;
  double settleSeconds = 12;  // game time allowed after the script ends
  // The script's frames are counted at this rate; dt is 1 / fps.
  static LevelRunOptions AtFps(double fps) { return {static_cast<float>(1.0 / fps)}; }
};

// The solution shipped for a level: assets/solutions/<scene>.json.
std::string SolutionPath(const std::string& scene);

// Runs `scene` (e.g. "Level3") with `script` in a fresh engine. The progress
// file goes to a temporary folder, never the player's.
LevelOutcome RunLevel(const std::string& scene, const ScriptedInputSource& script, const LevelRunOptions& options = {});

}  // namespace ideora
