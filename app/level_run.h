#pragma once
// Plays one level headlessly from its first frame with scripted input (a
// solution, a tap, or nothing) and reports what happened: the verifier's and
// the level tests' common ground.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/scripted_input_source.h"

namespace ideora {

// A body of the level that moves: pushed around (dynamic) or moving by itself (kinematic).
struct LevelBody {
  std::string name;
  Vec2 position;
  float radius = 0;  // half the larger side of its shapes' bounding box
  bool dynamic = true;
};

struct LevelOutcome {
  std::string scene;
  bool loaded = false;
  bool goalMet = false;   // the level-completed flag was set
  int strokes = 0;        // strokes started, taps included
  int stars = -1;         // the progress entry after the run; -1 if not scored
  double seconds = 0;     // game time until the goal was met (or the run ended)
  std::vector<Vec2> targets;  // where the "Target" bodies stood when the level opened
  std::vector<LevelBody> bodies;  // its moving bodies when it opened, the pointer aside
  std::string error;
  // Line levels: the controller is there, the level-over flag can also mean a
  // failure, and the protagonist "Mouse" is where a tap starts the run.
  bool lineLevel = false;
  int lines = 0;               // line objects left in the scene
  // "boundary" or "timer" (line levels), "goal out of reach" (a drawing level
  // lost a body its goal needs); empty when not failed.
  std::string failure;
  std::optional<Vec2> protagonist;  // where "Mouse" stood when the level opened
};

struct LevelRunOptions {
  float dt = 1.0f / 60.0f;
  double settleSeconds = 12;  // game time allowed after the script ends
  // A line level's run may last 20 s after the tap before its timer decides.
  double lineSettleSeconds = 22;
  // The script's frames are counted at this rate; dt is 1 / fps.
  static LevelRunOptions AtFps(double fps) { return {static_cast<float>(1.0 / fps)}; }
};

// The solution shipped for a level: assets/solutions/<scene>.json.
std::string SolutionPath(const std::string& scene);

// Runs `scene` (e.g. "Level3") with `script` in a fresh engine. The progress
// file goes to a temporary folder, never the player's.
LevelOutcome RunLevel(const std::string& scene, const ScriptedInputSource& script, const LevelRunOptions& options = {});

}  // namespace ideora
