// Long translations fit their labels with the real font: every laid-out
// line, measured again by SDL_ttf itself, stays inside the box.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/ui/font_library.h"
#include "platform/ui/text_language.h"
#include "platform/ui/text_layout.h"

namespace ideora {
namespace {

TEST(TextFit, LongSentencesStayInsideTheirBoxes) {
  FontLibrary& fonts = FontLibrary::Shared();
  // Loading runs on a worker, so the state is settled only after this wait.
  fonts.WaitUntilLoaded();
  ASSERT_EQ(fonts.state(), FontLibrary::State::Ready) << fonts.problem();
  ASSERT_EQ(TTF_Init(), 0);

  struct Case {
    const char* language;
    const char* text;
    int width, height;
    TextFit fit;
  };
  // Each fit holds the full size, the minimum size, best fit and wrap. Boxes with best fit on must
  // be too small at full size: the one-line German text has 49 characters in 500 pixels, about 10
  // each, far too few for 48 pixel type.
  const Case cases[] = {
      {"de", "Sieh dir ein Video an, um 1 Hinweis zu verdienen?", 400, 100, {48, 10, true, true}},
      {"de", "Sieh dir ein Video an, um 1 Hinweis zu verdienen?", 500, 60, {48, 10, true, false}},
      {"ru", "Позвольте одному объекту коснуться красной области", 300, 160, {40, 10, true, true}},
      {"ja", "動画を見てヒントを1つ獲得しますか？", 200, 400, {24, 10, false, true}},
      {"zh-Hans", "看视频获得1个提示吗？让一个物体碰到红色区域", 150, 400, {24, 10, false, true}},
      {"zh-Hant", "讓一個物體碰到紅色區域", 120, 60, {24, 10, true, true}},
      {"ko", "동영상을 보고 힌트를 1개 받으시겠습니까?", 220, 90, {32, 10, true, true}},
  };
  const std::string path = LocateCjkFont();
  for (const Case& c : cases) {
    // The same face index goes to the layout and to the checking font below; different faces could
    // have different widths.
    const int face = FontFaceForLanguage(c.language);
    FontMetrics metrics(fonts, face);
    const TextLayout layout = LayOutText(c.text, c.width, c.height, c.fit, metrics);
    EXPECT_TRUE(layout.fits) << c.text;
    if (c.fit.bestFit) {
      EXPECT_LT(layout.pixelSize, c.fit.pixelSize) << c.text << ": the box is too small at full size";
    }
    // A wrapping case that stayed on one line would leave line breaking untested.
    if (c.fit.wrap) {
      EXPECT_GT(layout.lines.size(), 1u) << c.text;
    }

    // A font of our own, so the check does not share the layout's measuring.
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), layout.pixelSize, face);
    // Fatal, because the measuring calls below need an open font.
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::string joined;
    for (const std::string& line : layout.lines) {
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
      EXPECT_LE(w, c.width) << c.text << " / " << line;
      joined += line;
    }
    EXPECT_LE(static_cast<int>(layout.lines.size()) * TTF_FontLineSkip(font), c.height) << c.text;
    // Breaking drops only the spaces at the breaks.
    std::string original = c.text;
    // Spaces inside a line survive in both strings, so they are removed from both; what remains
    // proves that no other character was lost, repeated or reordered.
    std::erase(original, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, original);
    TTF_CloseFont(font);
  }
  // Balances this test's own TTF_Init, after each font it opened has been closed.
  TTF_Quit();
}

TEST(FontLibrary, AMissingFontNamesThePackageToInstall) {
  // The injected locator finds no font, so the result does not depend on what the machine has
  // installed.
  FontLibrary fonts([] { return std::string(); });
  fonts.WaitUntilLoaded();
  EXPECT_EQ(fonts.state(), FontLibrary::State::Missing);
  EXPECT_NE(fonts.problem().find("fonts-noto-cjk"), std::string::npos) << fonts.problem();
  EXPECT_EQ(fonts.Font(0, 20), nullptr);
}

TEST(FontFaceForLanguage, PicksTheRegionalShapes) {
  struct Case {
    const char* code;
    int face;
  };
  // Both separators count, and a script outranks a region: "zh-Hant-CN" gives 3 but "zh-Hans-HK"
  // gives 2. The language must match as a whole, so "jam" is not taken for "ja" and falls back to
  // 2, as "en" does.
  const Case cases[] = {{"ja", 0},         {"ja-JP", 0},      {"ko", 1},      {"ko_KR", 1}, {"zh-Hans", 2},
                        {"zh", 2},         {"zh_CN", 2},      {"zh-Hant", 3}, {"zh_TW", 3}, {"zh-HK", 3},
                        {"zh-Hant-CN", 3}, {"zh-Hans-HK", 2}, {"en", 2},      {"jam", 2},   {"", 2}};
  for (const Case& c : cases) EXPECT_EQ(FontFaceForLanguage(c.code), c.face) << c.code;
}

}  // namespace
}  // namespace ideora
