#pragma once
// Strokes a player might try without understanding a level: long lines
// across the screen and a ring around the goal object. From the middle of the
// game on, none of them should solve a level.
#include <string>
#include <vector>

#include "platform/input/scripted_input_source.h"

namespace ideora {

struct CheapStroke {
  std::string name;
  ScriptedInputSource script;
};

// `targets`: where the level's "Target" bodies stand when it opens (the first
// one gets the ring).
std::vector<CheapStroke> CheapStrokes(const std::vector<Vec2>& targets);

}  // namespace ideora
