#pragma once
// Keeping a frame's shape in an output of any shape: the largest centred
// rectangle of the wanted proportions, bars filling the rest (above and below
// in a tall output, left and right in a wide one).
namespace ideora {

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(PixelSize, PixelSize) = default;
};

// Whole pixels, origin at the output's top-left as SDL counts rows.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(PixelBox, PixelBox) = default;
};

// The part of `output` a frame of `shape`'s proportions fills, centred. A
// shape or output without area fills the whole output.
PixelBox LetterboxBox(PixelSize output, PixelSize shape);

}  // namespace ideora
