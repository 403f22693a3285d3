// Interface layout: the canvas scale factor, anchors, pivots and sizes
// through a hierarchy on screens of different shapes, and SetWidth.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_test_support.h"

namespace ideora::ui_testing {
namespace {

// The tolerance absorbs float rounding in scaled positions. The checks are non-fatal, so one
// failure still reports all four numbers, each tagged with the case in `where`.
void ExpectRect(Rect actual, Rect expected, const std::string& where) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << where;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << where;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << where;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << where;
}

// The factor blends the base-2 logarithms of screen width / 720 and screen height / 1280, then
// raises 2 to the result; match 0 takes the width alone and 1 the height alone. For 1440x640 at
// 0.25 the logarithms are 1 and -1, so 0.75 * 1 - 0.25 * 1 = 0.5 and the factor is 2^0.5.
TEST(CanvasScaleFactor, BlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Vec2 reference{720, 1280};
  const Case cases[] = {
      {{720, 1280}, 0, 1},
      {{720, 1280}, 1, 1},
      {{1440, 2560}, 0.5f, 2},
      {{360, 640}, 0.3f, 0.5f},
      {{1080, 1280}, 0, 1.5f},
      {{1080, 1280}, 1, 1},
      {{1080, 1280}, 0.5f, std::sqrt(1.5f)},
      // Twice as wide and half as high: the log blend at 0.5 keeps the size,
      // where a linear blend would give 1.25.
      {{1440, 640}, 0.5f, 1},
      {{1440, 640}, 0.25f, std::exp2(0.5f)},
      {{1080, 1280}, 7, 1},  // match clamps to 0..1
      {{0, 1280}, 0, 1},     // no screen area: stay finite
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.expected, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(RectTransform, PlacesItsRectangleFromAnchorsPivotAndSize) {
  // An origin away from zero and unequal sides expose a dropped parent offset or swapped axes.
  const Rect parent{100, 200, 400, 300};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    Rect expected;
  };
  // Anchors are fractions of the parent with y growing upwards, while position and size are
  // multiplied by the scale. In the "offset, scaled" case the anchor is the parent's centre (300,
  // 350), the offset of 10, -20 doubles to 20, -40 and puts the pivot at (320, 310), and half of
  // 200x100 back from there is (220, 260). Where the anchors differ, the size is added to their
  // span: 400 - 40 = 360 wide.
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {250, 325, 100, 50}},
      {"offset, scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, 2, {220, 260, 200, 100}},
      {"top-right corner, pivot at its own corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {80, 40},
       1,
       {410, 450, 80, 40}},
      {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, 1, {120, 210, 360, 280}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, 1, {100, 205, 400, 30}},
      {"left bar from its left edge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 20}, 1, {100, 340, 250, 20}},
  };
  for (const Case& c : cases) {
    RectTransform rt;
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.position);
    rt.SetSizeDelta(c.size);
    ExpectRect(rt.RectIn(parent, c.scale), c.expected, c.what);
  }
}

// Match 0 ties the scale to the width alone, so a 1080x1280 screen gives 1.5 although its height
// is the reference height. Panel names no pivot, and its even inset on all sides relies on the
// default being the centre.
constexpr const char* kHierarchy = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 0},
                                    {"type": "RectTransform", "sizeDelta": [5, 5]}],
   "children": [
     {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                       "sizeDelta": [-40, -40]}],
      "children": [
        {"name": "Group", "children": [
          {"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                            "pivot": [1, 1], "anchoredPosition": [-10, -10],
                                            "sizeDelta": [100, 50]}]}]}]}]}]})";

TEST_F(UiToolkitTest, ScreenRectsFollowTheHierarchyOnEveryScreen) {
  // The panel is inset 20 reference pixels; the close button sits 10 inside
  // its top-right corner; "Group" has no RectTransform and passes its
  // parent's rectangle on. The canvas's own RectTransform is ignored.
  struct Case {
    int width, height;
    Rect canvas, panel, close;
  };
  // Close on the third screen: the panel's top-right corner is (30 + 1020, 30 + 1220) = (1050,
  // 1250), the 10 pixel offset scales to 15 and gives (1035, 1235), and taking off the scaled size
  // 150x75 leaves (885, 1160).
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}, {20, 20, 680, 1240}, {590, 1200, 100, 50}},
      {1440, 2560, {0, 0, 1440, 2560}, {40, 40, 1360, 2480}, {1180, 2400, 200, 100}},
      {1080, 1280, {0, 0, 1080, 1280}, {30, 30, 1020, 1220}, {885, 1160, 150, 75}},  // scale 1.5
  };
  for (const Case& c : cases) {
    Boot(c.width, c.height);
    // A failed assertion inside Load returns only from Load, so the lookups below would then throw
    // for the absent objects. No frame is run: the rectangles must be right straight after
    // loading.
    Load(kHierarchy);
    const std::string screen = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectRect(Get<RectTransform>("Canvas").ScreenRect(), c.canvas, "canvas " + screen);
    ExpectRect(Get<RectTransform>("Canvas/Panel").ScreenRect(), c.panel, "panel " + screen);
    ExpectRect(Get<RectTransform>("Canvas/Panel/Group/Close").ScreenRect(), c.close, "close " + screen);
  }
}

TEST_F(UiToolkitTest, SetWidthSetsTheWidthWhateverTheAnchorsSpan) {
  Boot(1440, 2560);  // scale 2: widths are reference pixels, rectangles screen pixels
  // No match value is needed here, since width and height both give a ratio of 2.
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                    "pivot": [0, 0.5], "anchoredPosition": [30, 0], "sizeDelta": [0, 20]}]},
    {"name": "Strip", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "pivot": [0.5, 0.5], "sizeDelta": [-100, 0]}]}]}]})");
  auto& bar = Get<RectTransform>("Canvas/Bar");
  // 422.5 reference pixels become 845 on screen. The pivot is on the left edge, so x stays at 30 *
  // 2 = 60 and the bar grows rightwards only.
  bar.SetWidth(845 * 0.5f);
  ExpectRect(bar.ScreenRect(), {60, 1260, 845, 40}, "bar grows from its left edge");
  auto& strip = Get<RectTransform>("Canvas/Strip");
  // The anchors already span the full 1440 pixels, so using 300 as the size delta would give 1440
  // + 600. The result must be 600 wide, centred on 720, hence x = 420.
  strip.SetWidth(300);
  ExpectRect(strip.ScreenRect(), {420, 0, 600, 2560}, "stretched strip keeps its pivot");
}

}  // namespace
}  // namespace ideora::ui_testing
