#pragma once
// Writing clips as 16-bit mono PCM WAV, the plainest format every mixer reads.
#include <string>

#include "tools/synth/dsp.h"

namespace ideora::synth {

// Samples outside -1..1 are clamped. False when the file cannot be written.
bool WriteWav(const std::string& path, const Samples& samples);

}  // namespace ideora::synth
