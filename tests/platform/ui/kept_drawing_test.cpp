// An idle interface is drawn from what was kept of its last frame, and not
// even shown again; any change to what it shows, however it is made, is
// drawn in the very next frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_cache.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"
#include "tests/platform/ui/ui_test_support.h"

namespace ideora::ui_testing {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

// On a 360x640 frame (scale 0.5): the panel covers screen pixels 0..100
// square at the bottom-left, the button 200..300 across the same rows.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
    {"type": "Image", "color": [1, 0, 0]}]},
  {"name": "Button", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [400, 0], "sizeDelta": [200, 200]},
    {"type": "Image", "color": [0, 0, 1]}, {"type": "Button"}]},
  {"name": "Count", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
     "anchoredPosition": [0, 800], "sizeDelta": [400, 200]},
    {"type": "Text", "text": "3", "fontSize": 80, "color": [1, 1, 1]}]}]}]})";

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

class KeptDrawingTest : public UiToolkitTest {
 protected:
  KeptDrawingTest() {
    FontLibrary::Shared().WaitUntilLoaded();
    target = OffscreenTarget::Create(360, 640, engine->log());
    engine->SetRenderTarget(target.get());
    Load(kScene);
    Frames(3);
  }
  ~KeptDrawingTest() override { engine->SetRenderTarget(nullptr); }

 public:  // for the table of changes below
  using UiToolkitTest::engine;
  using UiToolkitTest::Get;
  using UiToolkitTest::Object;
  Color At(int x, int y) { return target->PixelAt(x, y); }
  int LitIn(int left, int bottom, int right, int top) {
    int lit = 0;
    for (int y = bottom; y < top; ++y)
      for (int x = left; x < right; ++x) lit += At(x, y).r > 0.5f;
    return lit;
  }

 protected:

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
  EXPECT_TRUE(Near(target->PixelAt(50, 50), kRed)) << "the surface still holds the frame";
}

struct Change {
  const char* name;
  std::function<void(KeptDrawingTest&)> make;
  std::function<bool(KeptDrawingTest&)> shows;  // what the next frame must show
};

class KeptDrawingChanges : public KeptDrawingTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptDrawingChanges, AreDrawnInTheNextFrame) {
  const Change& change = GetParam();
  const long long walked = engine->ui().framesWalked(), shown = target->framesShown();
  change.make(*this);
  Frames(1);
  EXPECT_EQ(engine->ui().framesWalked(), walked + 1);
  EXPECT_EQ(target->framesShown(), shown + 1);
  EXPECT_TRUE(change.shows(*this));
  Frames(3);
  EXPECT_EQ(engine->ui().framesWalked(), walked + 1) << "idle again once drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeptDrawingChanges,
    ::testing::Values(
        Change{"ColourFieldSetDirectly", [](KeptDrawingTest& t) { t.Get<Image>("Canvas/Panel").color = kGreen; },
               [](KeptDrawingTest& t) { return Near(t.At(50, 50), kGreen); }},
        Change{"HiddenObject", [](KeptDrawingTest& t) { t.Object("Canvas/Panel").SetActive(false); },
               [](KeptDrawingTest& t) { return Near(t.At(50, 50), kBlack); }},
        Change{"MovedRectangle",
               [](KeptDrawingTest& t) { t.Get<RectTransform>("Canvas/Panel").anchoredPosition = {0, 400}; },
               [](KeptDrawingTest& t) { return Near(t.At(50, 250), kRed) && Near(t.At(50, 50), kBlack); }},
        Change{"NewObjectUnderTheCanvas",
               [](KeptDrawingTest& t) {
                 GameObject& copy = t.engine->scene().Instantiate(t.Object("Canvas/Panel"));
                 copy.transform().SetParent(&t.Object("Canvas").transform());
                 auto& rect = *copy.GetComponent<RectTransform>();
                 rect.anchoredPosition = {0, 400};
               },
               [](KeptDrawingTest& t) { return Near(t.At(50, 250), kRed) && Near(t.At(50, 50), kRed); }},
        Change{"HeldButton", [](KeptDrawingTest& t) { t.engine->input().FingerDown(0, {250, 50}); },
               [](KeptDrawingTest& t) { return t.At(250, 50).b > 0.5f && t.At(250, 50).b < 0.9f; }},
        // The label "3" is a few pixels wide: ink further right is the new text.
        Change{"NewLabelText", [](KeptDrawingTest& t) { t.Get<Text>("Canvas/Count").SetText("3 3 3 3"); },
               [](KeptDrawingTest& t) { return t.LitIn(60, 400, 200, 500) > 20; }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

// The font turns ready on its worker thread, maybe halfway through a walk
// that left some labels out: what the walk saw before it began is kept.
TEST_F(KeptDrawingTest, DrawingKeptFromBeforeTheFontWasReadyIsNotReused) {
  Painter& painter = target->painter();
  const std::vector<UiElement> elements = CollectUiElements(*engine);
  UiDrawCache::Surroundings loading = UiDrawCache::Now(*engine);
  loading.fontState = static_cast<int>(FontLibrary::State::Loading);
  UiDrawCache cache;
  cache.Store(*engine, loading, elements, painter, painter.Mark());
  EXPECT_FALSE(cache.Replay(*engine, painter));
  cache.Store(*engine, UiDrawCache::Now(*engine), elements, painter, painter.Mark());
  EXPECT_TRUE(cache.Replay(*engine, painter));
}

TEST_F(KeptDrawingTest, ANewRenderTargetGetsTheWholeInterface) {
  auto second = OffscreenTarget::Create(360, 640, engine->log());
  engine->SetRenderTarget(second.get());
  engine->Frame(1.0f / 60);
  second->Present();
  EXPECT_TRUE(Near(second->PixelAt(50, 50), kRed));
  EXPECT_TRUE(Near(second->PixelAt(250, 50), {0, 0, 1, 1}));
  engine->SetRenderTarget(target.get());
}

}  // namespace
}  // namespace ideora::ui_testing
