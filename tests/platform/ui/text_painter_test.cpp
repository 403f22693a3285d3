// Labels never wait for the font: while it loads they draw nothing, and the
// first frame after it is ready shows them. Without the CJK collection a
// Latin font draws the labels it has every character of.
#include "platform/ui/text_painter.h"

#include <gmock/gmock.h>

#include <future>

#include "platform/core/log.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text.h"

namespace ideora {
namespace {

int LitPixels(OffscreenTarget& target) {
  int lit = 0;
  for (int y = 0; y < target.height(); ++y)
    for (int x = 0; x < target.width(); ++x) {
      const Color c = target.PixelAt(x, y);
      lit += c.r + c.g + c.b > 0;
    }
  return lit;
}

TEST(TextPainter, DrawsNothingWhileTheFontLoadsAndTheLabelOnceItIsReady) {
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  // The worker cannot finish before the test lets it.
  FontLibrary fonts([gate] {
    gate.wait();
    return LocateCjkFont();
  });
  fonts.StartLoading();
  Log log;
  auto target = OffscreenTarget::Create(120, 60, log);
  TextPainter painter(fonts);
  Text label;
  label.SetText("Hi");
  label.SetColor(Color::White());
  label.SetFontSize(30);

  target->painter().Clear({0, 0, 0, 1});
  painter.Draw(label, {0, 0, 120, 60}, 1, target->painter());
  EXPECT_EQ(fonts.state(), FontLibrary::State::Loading);
  EXPECT_EQ(LitPixels(*target), 0);

  release.set_value();
  fonts.WaitUntilLoaded();
  ASSERT_EQ(fonts.state(), FontLibrary::State::Ready) << fonts.problem();
  painter.Draw(label, {0, 0, 120, 60}, 1, target->painter());
  EXPECT_GT(LitPixels(*target), 50);
}

int LitPixelsOf(FontLibrary& fonts, const std::string& text) {
  Log log;
  auto target = OffscreenTarget::Create(200, 60, log);
  TextPainter painter(fonts);
  Text label;
  label.SetText(text);
  label.SetColor(Color::White());
  label.SetFontSize(30);
  target->painter().Clear({0, 0, 0, 1});
  painter.Draw(label, {0, 0, 200, 60}, 1, target->painter());
  return LitPixels(*target);
}

TEST(TextPainter, WithoutTheCollectionTheLatinFontDrawsTheScriptsItHasAndTheErrorStays) {
  ASSERT_NE(LocateLatinFont(), "") << "fonts-dejavu-core is missing";
  FontLibrary fonts([] { return std::string(); }, LocateLatinFont);
  fonts.WaitUntilLoaded();
  ASSERT_EQ(fonts.state(), FontLibrary::State::Ready);
  EXPECT_THAT(fonts.problem(), ::testing::HasSubstr("fonts-noto-cjk"));
  const struct {
    const char* text;
    bool drawn;
  } kLabels[] = {
      {"Hi", true}, {"Zoë à ß", true}, {"Привет", true},  // Latin with accents, Cyrillic
      {"你好", false}, {"Level 你好", false}, {"힌트", false},  // no tofu boxes in place of CJK
  };
  for (const auto& label : kLabels) {
    EXPECT_EQ(LitPixelsOf(fonts, label.text) > 50, label.drawn) << label.text;
  }
}

TEST(TextPainter, WithNoFontAtAllLabelsDrawNothingAndTheErrorNamesThePackage) {
  FontLibrary fonts([] { return std::string(); }, [] { return std::string(); });
  fonts.WaitUntilLoaded();
  EXPECT_EQ(fonts.state(), FontLibrary::State::Missing);
  EXPECT_THAT(fonts.problem(), ::testing::HasSubstr("fonts-noto-cjk"));
  EXPECT_EQ(LitPixelsOf(fonts, "Hi"), 0);
}

}  // namespace
}  // namespace ideora
