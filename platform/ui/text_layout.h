#pragma once
// Breaking a label's text into lines that fit its rectangle, and shrinking
// the size until they do (best fit). Measuring is left to a TextMetrics, so
// the rules can be checked without a font.
#include <string>
#include <string_view>
#include <vector>

namespace ideora {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Pixels from the start of one line of `text` to its end at `pixelSize`.
  virtual int LineWidth(std::string_view text, int pixelSize) = 0;
  // Pixels from one line's top to the next line's top at `pixelSize`.
  virtual int LineHeight(int pixelSize) = 0;
};

struct TextFit {
  int pixelSize = 14;    // the label's size, pixels per em
  int minPixelSize = 1;  // best fit goes no smaller
  bool bestFit = false;  // shrink from pixelSize until the text fits
  bool wrap = true;      // break lines to the box's width (line feeds always break)
};

struct TextLayout {
  std::vector<std::string> lines;
  int pixelSize = 0;
  int lineHeight = 0;
  int width = 0;      // the widest line, pixels
  bool fits = false;  // inside the box, no word cut
  int height() const { return lineHeight * static_cast<int>(lines.size()); }
};

// Lays `text` out in a box of the given pixels. With best fit, the largest
// size from fit.minPixelSize to fit.pixelSize at which the text fits; when
// none does, the smallest. A word wider than the box is cut between
// characters so that, wrapped, no line runs out of the box.
TextLayout LayOutText(std::string_view text, int boxWidth, int boxHeight, const TextFit& fit, TextMetrics& metrics);

}  // namespace ideora
