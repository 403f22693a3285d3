#pragma once
// The game's synthesised sounds, each a recipe that renders one clip.
#include <vector>

#include "tools/synth/dsp.h"

namespace ideora::synth {

struct Recipe {
  const char* name;  // the clip's name: <name>.wav, what scenes put in AudioSource.clip
  Samples (*render)();
};

const std::vector<Recipe>& Recipes();

}  // namespace ideora::synth
