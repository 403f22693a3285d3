#pragma once
// A sprite being painted: RGBA with premultiplied colour in floats, so that
// translucent layers over transparent pixels keep their hue and gradients
// into transparency grow no dark fringe. Straight alpha only on the way out.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "tools/art/coverage.h"
#include "tools/art/sprite_source.h"

namespace ideora::art {

class SpriteImage {
 public:
  SpriteImage(int width, int height);  // fully transparent

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints `paint` over what is there, weighted by coverage times `opacity`.
  void Paint(const Coverage& coverage, const art::Paint& paint, float opacity);

  // Straight (not premultiplied) colour; transparent black where empty.
  Color PixelAt(int x, int y) const;

  // False, and `error` says why, when the file cannot be written.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  std::vector<Color> premultiplied_;  // rows from the top
};

}  // namespace ideora::art
