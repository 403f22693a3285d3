// Line breaking and best fit against a font whose characters are all half
// an em wide, so every expected layout can be worked out by hand.
#include "platform/ui/text_layout.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/ui/line_breaks.h"

namespace ideora {
namespace {

using ::testing::ElementsAre;

class HalfEmMetrics final : public TextMetrics {
 public:
  int LineWidth(std::string_view text, int pixelSize) override {
    return static_cast<int>(CharacterBoundaries(text).size() - 1) * pixelSize / 2;
  }
  int LineHeight(int pixelSize) override { return pixelSize + pixelSize / 2; }
};

TextLayout Lay(std::string_view text, int width, int height, TextFit fit) {
  HalfEmMetrics metrics;
  return LayOutText(text, width, height, fit, metrics);
}

TEST(LayOutText, WrapsGreedilyAtBreaks) {
  // 10 px per character: a 100 px box holds 10 characters a line.
  struct Case {
    const char* text;
    bool wrap;
    std::vector<std::string> lines;
    bool fits;
  };
  const Case cases[] = {
      {"Sieh dir ein Video an", true, {"Sieh dir", "ein Video", "an"}, true},
      {"one two\nthree", true, {"one two", "three"}, true},
      {"trailing   \n\nblank", true, {"trailing", "", "blank"}, true},
      {"日本語のテキストを折り返す", true, {"日本語のテキストを折", "り返す"}, true},
      {"Sieh dir ein Video an", false, {"Sieh dir ein Video an"}, false},
      // A word wider than the box is cut between characters.
      {"Hinweisverdienst ok", true, {"Hinweisver", "dienst ok"}, false},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Lay(c.text, 100, 1000, {20, 1, false, c.wrap});
    EXPECT_EQ(layout.lines, c.lines) << c.text;
    EXPECT_EQ(layout.fits, c.fits) << c.text;
    EXPECT_EQ(layout.pixelSize, 20);
    EXPECT_EQ(layout.lineHeight, 30);
  }
}

TEST(LayOutText, WidthIsTheWidestLine) {
  const TextLayout layout = Lay("ab\nabcdef\nabc", 1000, 1000, {20, 1, false, true});
  EXPECT_EQ(layout.width, 60);
  EXPECT_EQ(layout.height(), 90);
}

TEST(LayOutText, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* what;
    const char* text;
    int width, height;
    TextFit fit;
    int expectedSize;
    bool fits;
  };
  const Case cases[] = {
      {"already fits", "short", 200, 100, {40, 10, true, true}, 40, true},
      // 21 characters at s/2 each on one line: 21 * s / 2 <= 300 gives s <= 28;
      // the height (1.5 s <= 60) allows 40.
      {"one line, width bound", "Sieh dir ein Video an", 300, 60, {60, 10, true, false}, 28, true},
      // Wrapped in 200 x 90: at 30 px a line holds 13 characters, so
      // "Sieh dir ein" / "Video an" fill the height exactly (2 x 45); at 31
      // the same two lines need 92.
      {"wrapped, height bound", "Sieh dir ein Video an", 200, 90, {60, 10, true, true}, 30, true},
      {"nothing fits: the smallest size", "Sieh dir ein Video an", 20, 10, {60, 12, true, true}, 12, false},
      {"best fit off keeps the size", "Sieh dir ein Video an", 20, 10, {60, 12, false, true}, 60, false},
      {"min above the size", "ab", 1000, 1000, {12, 30, true, true}, 12, true},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Lay(c.text, c.width, c.height, c.fit);
    EXPECT_EQ(layout.pixelSize, c.expectedSize) << c.what;
    EXPECT_EQ(layout.fits, c.fits) << c.what;
    if (!c.fits || !c.fit.bestFit || c.expectedSize == c.fit.pixelSize) continue;
    // One pixel larger must not fit, or the search stopped short.
    const TextLayout larger =
        Lay(c.text, c.width, c.height, {c.expectedSize + 1, c.expectedSize + 1, false, c.fit.wrap});
    EXPECT_FALSE(larger.fits) << c.what;
  }
}

}  // namespace
}  // namespace ideora
