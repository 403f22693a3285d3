#pragma once
// How much of each sprite pixel a shape covers, 0..1, row by row from the
// top. The rasteriser, the shadow and the painting all meet in this one type.
#include <vector>

#include "platform/core/math.h"

namespace ideora::art {

struct Coverage {
  int width = 0, height = 0;
  std::vector<float> values;  // width * height, rows from the top

  Coverage() = default;
  Coverage(int w, int h) : width(w), height(h), values(static_cast<size_t>(w) * h, 0.0f) {}
  float& at(int x, int y) { return values[static_cast<size_t>(y) * width + x]; }
  float at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

// The larger of the two at each pixel: the pair's combined silhouette.
Coverage Union(const Coverage& a, const Coverage& b);
// Moved by whole pixels (the offset is rounded); what leaves the frame is lost.
Coverage Shifted(const Coverage& c, Vec2 offset);
// Softened like a Gaussian of standard deviation radius / 2 (three box
// passes), so an edge fades over about `radius` pixels either side.
Coverage Blurred(const Coverage& c, float radius);

}  // namespace ideora::art
