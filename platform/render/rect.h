#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. Units are the
// caller's (screen pixels with y up, or normalised 0..1 for a viewport).
#include "platform/core/math.h"

namespace ideora {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(Rect, Rect) = default;
};

}  // namespace ideora
