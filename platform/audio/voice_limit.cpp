/*
 * Keeps one release time per voice: Take overwrites the earliest if it has passed, and Held counts
 * those still ahead.
 */
#include "platform/audio/voice_limit.h"

#include <algorithm>
#include <limits>

namespace ideora {

// Minus infinity leaves each voice free whatever the first `now` is.
VoiceLimit::VoiceLimit(int voices, double holdSeconds)
    : hold_(holdSeconds), freeAt_(static_cast<std::size_t>(std::max(voices, 0)), -std::numeric_limits<double>::infinity()) {}

int VoiceLimit::Take(double now) {
  const auto oldest = std::min_element(freeAt_.begin(), freeAt_.end());
  // With zero voices there is nothing to dereference; a voice due exactly at `now` is free, as in
  // Held.
  if (oldest == freeAt_.end() || *oldest > now) return -1;
  *oldest = now + hold_;
  return static_cast<int>(oldest - freeAt_.begin());
}

int VoiceLimit::Held(double now) const {
  return static_cast<int>(std::count_if(freeAt_.begin(), freeAt_.end(), [now](double t) { return t > now; }));
}

}  // namespace ideora
