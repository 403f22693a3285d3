/*
 * Splits text at line feeds into paragraphs, then fills lines greedily, adding pieces while the
 * measured width stays within the box. Arrange does this for one pixel size and reports whether
 * the result fits. LayOutText calls it once, or repeatedly with best fit to search for a size.
 * LineBuilder writes straight into the layout under construction, so lines and the widest width
 * grow together.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/line_breaks.h"

namespace ideora {
namespace {

class LineBuilder {
 public:
  LineBuilder(int boxWidth, int pixelSize, TextMetrics& metrics, TextLayout& out)
      : boxWidth_(boxWidth), pixelSize_(pixelSize), metrics_(metrics), out_(out) {}

  // Set once any piece had to be cut. Arrange then reports that the size doesn't fit, so best fit
  // prefers a smaller size with whole words.
  bool cutWord = false;

  void Unwrapped(std::string_view paragraph) { Emit(paragraph, Width(paragraph)); }

  void Wrapped(std::string_view paragraph) {
    const std::vector<TextSpan> pieces = BreakablePieces(paragraph);
    if (pieces.empty()) {
      // A blank paragraph still takes a line, so empty lines keep their height.
      Emit({}, 0);
      return;
    }
    size_t lineBegin = 0, lineEnd = 0;
    int lineWidth = StartLine(paragraph, pieces[0], lineBegin, lineEnd);
    for (size_t i = 1; i < pieces.size(); ++i) {
      // Measured again from the line's start rather than by adding piece widths, because the
      // spaces between pieces belong to neither and must count once the line goes on.
      const std::string_view longer = paragraph.substr(lineBegin, pieces[i].end - lineBegin);
      const int longerWidth = Width(longer);
      if (longerWidth <= boxWidth_) {
        lineEnd = pieces[i].end;
        lineWidth = longerWidth;
        continue;
      }
      Emit(paragraph.substr(lineBegin, lineEnd - lineBegin), lineWidth);
      lineWidth = StartLine(paragraph, pieces[i], lineBegin, lineEnd);
    }
    Emit(paragraph.substr(lineBegin, lineEnd - lineBegin), lineWidth);
  }

 private:
  int Width(std::string_view text) { return text.empty() ? 0 : metrics_.LineWidth(text, pixelSize_); }

  void Emit(std::string_view line, int width) {
    out_.lines.emplace_back(line);
    out_.width = std::max(out_.width, width);
  }

  // Begins a line with `piece` and returns its width. A piece wider than the
  // box is cut into lines of as many characters as fit (at least one); the
  // new line holds what remains.
  int StartLine(std::string_view paragraph, TextSpan piece, size_t& lineBegin, size_t& lineEnd) {
    lineBegin = piece.begin;
    lineEnd = piece.end;
    const int whole = Width(paragraph.substr(piece.begin, piece.end - piece.begin));
    if (whole <= boxWidth_) return whole;
    cutWord = true;
    // With a box of 50 and ten characters of 10 each, the first pass emits five and the second
    // returns the other five as a line of width 50. That line stays open, so the next piece may
    // still join it.
    while (true) {
      const std::string_view rest = paragraph.substr(lineBegin, piece.end - lineBegin);
      const std::vector<size_t> cuts = CharacterBoundaries(rest);
      size_t fitting = cuts[1];  // one character even if it alone is too wide
      int fittingWidth = Width(rest.substr(0, fitting));
      for (size_t c = 2; c < cuts.size(); ++c) {
        const int w = Width(rest.substr(0, cuts[c]));
        if (w > boxWidth_) break;
        fitting = cuts[c];
        fittingWidth = w;
      }
      if (fitting == rest.size()) return fittingWidth;
      Emit(rest.substr(0, fitting), fittingWidth);
      lineBegin += fitting;
    }
  }

  int boxWidth_;
  int pixelSize_;
  TextMetrics& metrics_;
  TextLayout& out_;
};

TextLayout Arrange(std::string_view text, int boxWidth, int boxHeight, int pixelSize, bool wrap, TextMetrics& metrics) {
  TextLayout layout;
  layout.pixelSize = pixelSize;
  layout.lineHeight = metrics.LineHeight(pixelSize);
  LineBuilder builder(boxWidth, pixelSize, metrics, layout);
  size_t begin = 0;
  while (true) {
    const size_t feed = text.find('\n', begin);
    std::string_view paragraph = text.substr(begin, feed == std::string_view::npos ? feed : feed - begin);
    // Text with CR LF line ends would otherwise carry the carriage return into the measured and
    // drawn line.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (wrap) {
      builder.Wrapped(paragraph);
    } else {
      builder.Unwrapped(paragraph);
    }
    if (feed == std::string_view::npos) break;
    begin = feed + 1;
  }
  // The width test matters mainly without wrapping, or when a single character is wider than the
  // box.
  layout.fits = !builder.cutWord && layout.width <= boxWidth && layout.height() <= boxHeight;
  return layout;
}

}  // namespace

TextLayout LayOutText(std::string_view text, int boxWidth, int boxHeight, const TextFit& fit, TextMetrics& metrics) {
  // At least 1, which also keeps the bounds of the clamp below in order.
  const int largest = std::max(1, fit.pixelSize);
  TextLayout best = Arrange(text, boxWidth, boxHeight, largest, fit.wrap, metrics);
  if (!fit.bestFit || best.fits) return best;
  int fitting = std::clamp(fit.minPixelSize, 1, largest);
  best = Arrange(text, boxWidth, boxHeight, fitting, fit.wrap, metrics);
  if (!best.fits) return best;
  // `fitting` fits and `tooBig` does not: halve the gap. Widths grow with
  // the size, so the first size that fails bounds the search.
  int tooBig = largest;
  // With sizes 10 to 20 where 13 is the largest that fits, this tries 15, 12, 13 and 14, then
  // stops with 13 against 14. `best` changes only on a success, so it holds the layout for
  // `fitting`.
  while (tooBig - fitting > 1) {
    const int middle = fitting + (tooBig - fitting) / 2;
    TextLayout tried = Arrange(text, boxWidth, boxHeight, middle, fit.wrap, metrics);
    if (tried.fits) {
      fitting = middle;
      best = std::move(tried);
    } else {
      tooBig = middle;
    }
  }
  return best;
}

}  // namespace ideora
