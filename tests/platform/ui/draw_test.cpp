// Drawing canvases into an offscreen frame: labels stay inside their boxes
// and are rendered once, images fill their rectangles, held buttons darken.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>

#include <map>

#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_language.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace ideora::ui_testing {
namespace {

// Renders JSON scenes into a 360x640 offscreen frame and judges them by the pixels read back, or
// by how many label textures the UI system has rendered. The fixture installs the frame on the
// engine. A test then loads a scene, runs at least one frame and only then samples. Scenes are
// written in reference units, twice the pixel values expected here, and pixel y grows upwards from
// the bottom row. The cleared frame is black, so a pixel with colour in it counts as drawn.
bool IsLit(Color c) { return c.r + c.g + c.b > 0; }

// The tolerance accepts a channel one 8-bit step away from the expected value, but not two. Alpha
// is not compared.
void ExpectColor(Color actual, Color expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 1.5 / 255) << where;
  EXPECT_NEAR(actual.g, expected.g, 1.5 / 255) << where;
  EXPECT_NEAR(actual.b, expected.b, 1.5 / 255) << where;
}

class UiToolkitDrawTest : public UiToolkitTest {
 protected:
  // A 360x640 frame: the canvas scale is 0.5. With no camera the scene
  // renderer clears it to black.
  UiToolkitDrawTest() {
    // The font loads on a worker thread, and a frame drawn before it is ready can leave labels
    // out, so wait before anything is drawn.
    FontLibrary::Shared().WaitUntilLoaded();
    target = OffscreenTarget::Create(360, 640, engine->log());
    engine->SetRenderTarget(target.get());
  }
  // The engine holds only a raw pointer. This body runs before the members are destroyed, so the
  // engine lets go of the target while it still exists.
  ~UiToolkitDrawTest() override { engine->SetRenderTarget(nullptr); }

  std::unique_ptr<OffscreenTarget> target;
};

// Builds one child object as JSON. With anchors and pivot at 0, `anchoredPosition` is the box's
// bottom-left corner. `text` and `extra` are pasted in unescaped, and `extra` follows a comma, so
// it must hold at least one complete property.
std::string Label(const char* name, const char* text, const char* extra) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], )" +
         extra + R"(}, {"type": "Text", "color": [1, 1, 1], "text": ")" + text +
         R"(", "fontSize": 60, "minSize": 8, "bestFit": true}]})";
}

TEST_F(UiToolkitDrawTest, LabelsStayInsideTheirBoxes) {
  // Without a usable font the pixel checks below would say nothing about layout, so stop here and
  // print the font library's own reason.
  ASSERT_EQ(FontLibrary::Shared().state(), FontLibrary::State::Ready) << FontLibrary::Shared().problem();
  // Reference pixels; on this frame everything is halved.
  Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)") +
       Label("German", "Sieh dir ein Video an, um 1 Hinweis zu verdienen?",
             R"("anchoredPosition": [40, 1000], "sizeDelta": [400, 120])") +
       "," +
       Label("Japanese", "動画を見てヒントを1つ獲得しますか？",
             R"("anchoredPosition": [40, 400], "sizeDelta": [240, 500])") +
       "," +
       Label("Russian", "Позвольте одному объекту коснуться красной области",
             R"("anchoredPosition": [320, 100], "sizeDelta": [360, 240])") +
       "]}]}");
  Run(1);
  std::vector<Rect> boxes;
  // The boxes come back in screen pixels: "German" at 40,1000 with size 400x120 becomes x 20..220,
  // y 500..560. The three boxes do not overlap, so a lit pixel counts for one label at most.
  for (const char* name : {"Canvas/German", "Canvas/Japanese", "Canvas/Russian"})
    boxes.push_back(Get<RectTransform>(name).ScreenRect());
  std::vector<int> litInside(boxes.size(), 0);
  int litOutside = 0;
  for (int y = 0; y < target->height(); ++y) {
    for (int x = 0; x < target->width(); ++x) {
      if (!IsLit(target->PixelAt(x, y))) continue;
      bool inside = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        const Rect& b = boxes[i];
        // Left and bottom edges belong to the box, right and top do not: a box spanning x 20..220
        // owns columns 20 to 219.
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) {
          ++litInside[i];
          inside = true;
        }
      }
      litOutside += inside ? 0 : 1;
    }
  }
  EXPECT_EQ(litOutside, 0);
  // A frame with no text at all would also have nothing outside the boxes. Requiring more than 200
  // lit pixels in each one rules that out.
  for (size_t i = 0; i < boxes.size(); ++i) EXPECT_GT(litInside[i], 200) << "label " << i << " drew its text";
}

// The lit pixels' bounds inside `box`, relative to its bottom-left corner.
struct Ink {
  // The starting values are inverted so that the first lit pixel replaces all four. A box without
  // ink keeps left at 1048576 and right at -1, which fails the alignment checks.
  int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
};
Ink InkIn(OffscreenTarget& target, Rect box) {
  Ink ink;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      if (!IsLit(target.PixelAt(x, y))) continue;
      // Offsets from the box's own corner make ink from boxes in different places comparable.
      // `right` and `top` end up as the last lit pixel, not one past it.
      const int rx = x - static_cast<int>(box.x), ry = y - static_cast<int>(box.y);
      ink = {std::min(ink.left, rx), std::min(ink.bottom, ry), std::max(ink.right, rx), std::max(ink.top, ry)};
    }
  }
  return ink;
}

TEST_F(UiToolkitDrawTest, AlignmentPlacesTheTextInItsBox) {
  ASSERT_EQ(FontLibrary::Shared().state(), FontLibrary::State::Ready) << FontLibrary::Shared().problem();
  // The four boxes differ only in place and alignment; text, size and font are the same, which is
  // what lets their ink be compared directly.
  auto label = [](const char* name, const char* alignment, int x, int y) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(], "sizeDelta": [300, 300]}, {"type": "Text", "text": "Ag", "fontSize": 40, "color": [1, 1, 1],
      "alignment": ")" +
           alignment + R"("}]})";
  };
  Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)") +
       label("LL", "LowerLeft", 20, 20) + "," + label("UL", "UpperLeft", 20, 340) + "," +
       label("LR", "LowerRight", 340, 20) + "," + label("MC", "MiddleCenter", 340, 340) + "]}]}");
  Run(1);
  // At this frame's scale of 0.5: 20 px text in 150 px boxes.
  FontMetrics metrics(FontLibrary::Shared(), TextFontFace());
  // The expected line size is measured with the face the labels use, so the checks follow the font
  // instead of fixed numbers.
  const int lineHeight = metrics.LineHeight(20), lineWidth = metrics.LineWidth("Ag", 20);
  std::map<std::string, Ink> ink;
  for (const char* name : {"LL", "UL", "LR", "MC"})
    ink[name] = InkIn(*target, Get<RectTransform>(std::string("Canvas/") + name).ScreenRect());
  EXPECT_GE(ink["LL"].left, 0);
  // A few pixels are allowed because a glyph's ink need not begin exactly where its line does.
  EXPECT_LE(ink["LL"].left, 3) << "left-aligned text starts at the box's left edge";
  EXPECT_GE(ink["LL"].bottom, 0);
  EXPECT_LE(ink["LL"].bottom, lineHeight / 2) << "bottom-aligned text sits on the box's bottom";
  // Both labels draw the same glyphs, so the gap between ink and line edge cancels out and only
  // the shift of the line remains. With a line height of 24, that shift would be 150 - 24 = 126.
  EXPECT_EQ(ink["UL"].top - ink["LL"].top, 150 - lineHeight) << "upper: the line's top at the box's top";
  EXPECT_EQ(ink["LR"].left - ink["LL"].left, 150 - lineWidth) << "right: the line's end at the box's right";
  // Centring halves the leftover space, which may be odd: a line height of 25 leaves 125, or 62.5
  // per side, so one pixel of rounding either way is accepted.
  EXPECT_NEAR(ink["MC"].top - ink["LL"].top, (150 - lineHeight) / 2.0, 1.0);
  EXPECT_NEAR(ink["MC"].left - ink["LL"].left, (150 - lineWidth) / 2.0, 1.0);
}

TEST_F(UiToolkitDrawTest, AnUnchangedLabelIsRenderedOnce) {
  Load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)") +
       Label("Count", "3", R"("sizeDelta": [200, 100])") + "]}]}");
  UiSystem& ui = engine->ui();
  // Taken before the first frame, so the checks count only what this label adds.
  const int before = ui.textTexturesRendered();
  Run(1);
  EXPECT_EQ(ui.textTexturesRendered(), before + 1);
  Run(3);
  EXPECT_EQ(ui.textTexturesRendered(), before + 1) << "later frames reuse the texture";
  auto& label = Get<Text>("Canvas/Count");
  label.SetText("4");
  Run(1);
  EXPECT_EQ(ui.textTexturesRendered(), before + 2);
  // Going back to "3" must find the texture from the first frame, so a changed label may not throw
  // away its previous one at once.
  label.SetText("3");
  Run(1);
  EXPECT_EQ(ui.textTexturesRendered(), before + 2) << "the earlier text is still kept";
  // Colour is part of what a kept texture is matched by: the same "3" in red needs a new one.
  label.SetColor({1, 0, 0, 1});
  Run(1);
  EXPECT_EQ(ui.textTexturesRendered(), before + 3);
}

constexpr const char* kButtonScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Button", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [100, 200], "sizeDelta": [200, 100]},
    {"type": "Image", "color": [0, 0.6, 1]}, {"type": "Button"}]}]}]})";

TEST_F(UiToolkitDrawTest, AFlatImageFillsItsRectangleAndDarkensWhileHeld) {
  Load(kButtonScene);
  Run(1);
  // Screen pixels 50..150 x 100..150 at scale 0.5.
  ExpectColor(target->PixelAt(50, 100), {0, 0.6f, 1}, "bottom-left corner");
  // The far edges are exclusive, so 149 is the last filled column and row.
  ExpectColor(target->PixelAt(149, 149), {0, 0.6f, 1}, "top-right corner");
  ExpectColor(target->PixelAt(49, 100), {0, 0, 0}, "left of it");
  ExpectColor(target->PixelAt(100, 150), {0, 0, 0}, "above it");
  // Touches are given in screen pixels too; 100,125 is the button's centre.
  engine->input().FingerDown(0, {100, 125});
  Run(1);
  const Color held = target->PixelAt(100, 125);
  EXPECT_LT(held.b, 0.9f);
  // Scaling all channels alike keeps their ratio: at a factor of 0.8, 0.48 / 0.8 is still 0.6.
  EXPECT_NEAR(held.g / held.b, 0.6f, 0.02f) << "darker, same hue";
  engine->input().FingerUp(0, {100, 125});
  Run(1);
  ExpectColor(target->PixelAt(100, 125), {0, 0.6f, 1}, "released");
}

class UiToolkitSpriteTest : public UiToolkitDrawTest {
 protected:
  // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this helper, not
  // the test that called it.
  static void WritePng(const std::string& path, int w, int h, SDL_Color color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
  }
  // The sprite has to be on disk before the boot that is given this asset directory. The base
  // constructor set the render target before this boot, so it is set again afterwards.
  void BootWithSprites() {
    std::filesystem::create_directories(assets / "sprites");
    WritePng(assets / "sprites/Wide.png", 40, 20, {255, 0, 0, 255});
    Boot(720, 1280, assets.path());
    engine->SetRenderTarget(target.get());
  }

  TempDir assets;
};

TEST_F(UiToolkitSpriteTest, ASpriteKeepsItsShapeWhenAskedAndAMissingOneDrawsNothing) {
  BootWithSprites();
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Fit", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "Wide", "preserveAspect": true, "color": [1, 1, 1]}]},
    {"name": "Missing", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [400, 0], "sizeDelta": [200, 200]},
      {"type": "Image", "sprite": "Nowhere"}]}]}]})");
  // Several frames, so that the check at the end also shows the missing sprite is reported once
  // and not once per frame.
  Run(3);
  // Fit: 100x100 screen pixels; the 2:1 sprite fills 100x50 in the middle.
  ExpectColor(target->PixelAt(50, 50), {1, 0, 0}, "middle");
  // The sprite covers rows 25 to 74. Rows 80 and 20 are still inside the 100-pixel box, so they
  // show that it was not stretched to fill it.
  ExpectColor(target->PixelAt(50, 80), {0, 0, 0}, "above the fitted sprite");
  ExpectColor(target->PixelAt(50, 20), {0, 0, 0}, "below it");
  // The centre of the "Missing" box, which covers x 200..300, y 0..100.
  ExpectColor(target->PixelAt(250, 50), {0, 0, 0}, "the missing sprite");
  const auto logged = engine->log().CapturedTexts();
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("'Nowhere' not found") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace ideora::ui_testing
