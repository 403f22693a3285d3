// An idle interface is drawn from what was kept of its last frame, and not
// even shown again; any change to what it shows, however it is made, is
// drawn in the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_language.h"
#include "platform/ui/ui_draw_cache.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_test_support.h"

namespace ideora::ui_testing {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite = Color::White();

// On a 360x640 frame (scale 0.5): the red panel covers screen pixels 0..100
// square at the bottom-left with a green mark at its middle (40..60) and a
// hidden blue flag in its corner (0..10), the blue button 200..300 across the same rows; the label "3" sits at the top
// left of rows 400..500, and "骨", whose shape differs between the Chinese
// and Japanese faces, at the top left of rows 550..640.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
    {"type": "Image", "color": [1, 0, 0]}], "children": [
    {"name": "Mark", "components": [
      {"type": "RectTransform", "sizeDelta": [40, 40]}, {"type": "Image", "color": [0, 1, 0]}]},
    {"name": "Flag", "active": false, "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [20, 20]},
      {"type": "Image", "color": [0, 0, 1]}]}]},
  {"name": "Button", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [400, 0], "sizeDelta": [200, 200]},
    {"type": "Image", "color": [0, 0, 1]}, {"type": "Button"}]},
  {"name": "Count", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [0, 800], "sizeDelta": [400, 200]},
    {"type": "Text", "text": "3", "fontSize": 80, "color": [1, 1, 1]}]},
  {"name": "Bone", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [0, 1100], "sizeDelta": [400, 180]},
    {"type": "Text", "text": "骨", "fontSize": 160, "color": [1, 1, 1]}]}]}]})";

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

struct Region {
  int left, bottom, right, top;
};
constexpr Region kCount{0, 400, 200, 500};
constexpr Region kBone{0, 550, 200, 640};

class KeptDrawingTest : public UiToolkitTest {
 protected:
  KeptDrawingTest() {
    FontLibrary::Shared().WaitUntilLoaded();
    target = OffscreenTarget::Create(360, 640, engine->log());
    engine->SetRenderTarget(target.get());
    Load(kScene);
    Frames(3);
  }
  ~KeptDrawingTest() override {
    engine->SetRenderTarget(nullptr);
    SetTextLanguage("en");  // the process-wide face every other test draws with
  }

 public:  // for the table of changes below
  using UiToolkitTest::engine;
  using UiToolkitTest::Get;
  using UiToolkitTest::Object;
  Color At(int x, int y) { return target->PixelAt(x, y); }
  // Pixels of `region` near `color`.
  int CountIn(Region region, Color color) {
    int count = 0;
    for (int y = region.bottom; y < region.top; ++y)
      for (int x = region.left; x < region.right; ++x) count += Near(At(x, y), color);
    return count;
  }
  std::vector<Color> Pixels(Region region) {
    std::vector<Color> out;
    for (int y = region.bottom; y < region.top; ++y)
      for (int x = region.left; x < region.right; ++x) out.push_back(At(x, y));
    return out;
  }
  std::vector<Color> boneBefore;  // the Han label as the last idle frame showed it

  // What the app does each frame: run it, then present it.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine->Frame(1.0f / 60);
      target->Present();
    }
  }
  std::unique_ptr<OffscreenTarget> target;
};

TEST_F(KeptDrawingTest, AnIdleScreenIsNeitherWalkedNorShownAgain) {
  const long long walked = engine->ui().framesWalked(), shown = target->framesShown();
  Frames(10);
  EXPECT_EQ(engine->ui().framesWalked(), walked);
  EXPECT_EQ(target->framesShown(), shown);
  EXPECT_TRUE(Near(target->PixelAt(20, 20), kRed)) << "the surface still holds the frame";
}

// Games set labels every frame to what they already say: that is no change.
TEST_F(KeptDrawingTest, LooksSetToWhatTheyAreLeaveTheScreenIdle) {
  const long long walked = engine->ui().framesWalked();
  for (int i = 0; i < 5; ++i) {
    Get<Text>("Canvas/Count").SetText("3");
    Get<Text>("Canvas/Count").SetColor(kWhite);
    Get<Image>("Canvas/Panel").SetColor(kRed);
    Get<RectTransform>("Canvas/Panel").SetSizeDelta({200, 200});
    Frames(1);
  }
  EXPECT_EQ(engine->ui().framesWalked(), walked);
}

struct Change {
  const char* name;
  std::function<void(KeptDrawingTest&)> make;
  std::function<bool(KeptDrawingTest&)> shows;  // what the next frame must show
};
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class KeptDrawingChanges : public KeptDrawingTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptDrawingChanges, AreDrawnInTheNextFrame) {
  const Change& change = GetParam();
  boneBefore = Pixels(kBone);
  const long long walked = engine->ui().framesWalked(), shown = target->framesShown();
  change.make(*this);
  Frames(1);
  EXPECT_EQ(engine->ui().framesWalked(), walked + 1);
  EXPECT_EQ(target->framesShown(), shown + 1);
  EXPECT_TRUE(change.shows(*this));
  Frames(3);
  EXPECT_EQ(engine->ui().framesWalked(), walked + 1) << "idle again once drawn";
  EXPECT_EQ(target->framesShown(), shown + 1) << "and not shown again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeptDrawingChanges,
    ::testing::Values(
        Change{"PictureColour", [](KeptDrawingTest& t) { t.Get<Image>("Canvas/Panel").SetColor(kWhite); },
               [](KeptDrawingTest& t) { return Near(t.At(20, 20), kWhite); }},
        // A sprite that cannot be found draws nothing: the panel goes.
        Change{"PictureSprite", [](KeptDrawingTest& t) { t.Get<Image>("Canvas/Panel").SetSprite("Nowhere"); },
               [](KeptDrawingTest& t) { return Near(t.At(20, 20), kBlack); }},
        Change{"HiddenObject", [](KeptDrawingTest& t) { t.Object("Canvas/Panel").SetActive(false); },
               [](KeptDrawingTest& t) { return Near(t.At(20, 20), kBlack) && Near(t.At(50, 50), kBlack); }},
        Change{"ShownObject", [](KeptDrawingTest& t) { t.Object("Canvas/Panel/Flag").SetActive(true); },
               [](KeptDrawingTest& t) { return Near(t.At(5, 5), kBlue) && Near(t.At(20, 20), kRed); }},
        Change{"MovedRectangle",
               [](KeptDrawingTest& t) { t.Get<RectTransform>("Canvas/Panel/Mark").SetAnchoredPosition({40, 0}); },
               [](KeptDrawingTest& t) { return Near(t.At(70, 50), kGreen) && Near(t.At(45, 50), kRed); }},
        // The mark is placed in its parent: it goes where the panel goes.
        Change{"MovedParent",
               [](KeptDrawingTest& t) { t.Get<RectTransform>("Canvas/Panel").SetAnchoredPosition({0, 400}); },
               [](KeptDrawingTest& t) {
                 return Near(t.At(20, 220), kRed) && Near(t.At(50, 250), kGreen) && Near(t.At(50, 50), kBlack);
               }},
        Change{"ResizedRectangle",
               [](KeptDrawingTest& t) { t.Get<RectTransform>("Canvas/Panel").SetSizeDelta({300, 300}); },
               [](KeptDrawingTest& t) { return Near(t.At(140, 140), kRed) && Near(t.At(75, 75), kGreen); }},
        Change{"NewObjectUnderTheCanvas",
               [](KeptDrawingTest& t) {
                 GameObject& copy = t.engine->scene().Instantiate(t.Object("Canvas/Panel"));
                 copy.transform().SetParent(&t.Object("Canvas").transform());
                 copy.GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});
               },
               [](KeptDrawingTest& t) { return Near(t.At(20, 220), kRed) && Near(t.At(20, 20), kRed); }},
        // Destruction waits for the frame's destroy point, which comes after
        // the frame is drawn; the frame after it must not show the object.
        Change{"DestroyedChild",
               [](KeptDrawingTest& t) {
                 t.engine->scene().Destroy(t.Object("Canvas/Panel/Mark"));
                 t.engine->scene().FlushDestroys();
               },
               [](KeptDrawingTest& t) { return Near(t.At(50, 50), kRed); }},
        Change{"HeldButton", [](KeptDrawingTest& t) { t.engine->input().FingerDown(0, {250, 50}); },
               [](KeptDrawingTest& t) { return t.At(250, 50).b > 0.5f && t.At(250, 50).b < 0.9f; }},
        // The label "3" is a few pixels wide: ink further right is the new text.
        Change{"LabelText", [](KeptDrawingTest& t) { t.Get<Text>("Canvas/Count").SetText("3 3 3 3"); },
               [](KeptDrawingTest& t) { return t.CountIn({60, 400, 200, 500}, kWhite) > 20; }},
        Change{"LabelSize", [](KeptDrawingTest& t) { t.Get<Text>("Canvas/Count").SetFontSize(180); },
               [](KeptDrawingTest& t) { return t.CountIn({30, 400, 60, 500}, kWhite) > 20; }},
        Change{"LabelColour", [](KeptDrawingTest& t) { t.Get<Text>("Canvas/Count").SetColor(kGreen); },
               [](KeptDrawingTest& t) { return t.CountIn(kCount, kGreen) > 20 && t.CountIn(kCount, kWhite) == 0; }},
        // The same character in the regional shapes of another language.
        Change{"Language", [](KeptDrawingTest&) { SetTextLanguage("ja"); },
               [](KeptDrawingTest& t) { return t.Pixels(kBone) != t.boneBefore && t.CountIn(kBone, kWhite) > 100; }},
        // A frame kept 1:2 inside the 360x640 output is 320 wide from x 20:
        // the canvas scales down and everything on it moves.
        Change{"ScreenSize", [](KeptDrawingTest& t) { t.target->KeepShape({1, 2}); },
               [](KeptDrawingTest& t) { return Near(t.At(105, 50), kRed) && !Near(t.At(10, 50), kRed); }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// The font turns ready on its worker thread, maybe halfway through a walk
// that left some labels out: what the walk saw before it began is kept.
TEST_F(KeptDrawingTest, DrawingKeptFromBeforeTheFontWasReadyIsNotReused) {
  Painter& painter = target->painter();
  UiDrawCache::Stamp loading = UiDrawCache::Now(*engine);
  loading.fontState = static_cast<int>(FontLibrary::State::Loading);
  UiDrawCache cache;
  cache.Store(loading, painter, painter.Mark());
  EXPECT_FALSE(cache.Replay(*engine, painter));
  cache.Store(UiDrawCache::Now(*engine), painter, painter.Mark());
  EXPECT_TRUE(cache.Replay(*engine, painter));
}

TEST_F(KeptDrawingTest, ANewRenderTargetGetsTheWholeInterface) {
  auto second = OffscreenTarget::Create(360, 640, engine->log());
  engine->SetRenderTarget(second.get());
  engine->Frame(1.0f / 60);
  second->Present();
  EXPECT_TRUE(Near(second->PixelAt(20, 20), kRed));
  EXPECT_TRUE(Near(second->PixelAt(250, 50), {0, 0, 1, 1}));
  engine->SetRenderTarget(target.get());
}

}  // namespace
}  // namespace ideora::ui_testing
