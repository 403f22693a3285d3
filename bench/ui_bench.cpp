// The interface's cost per frame: drawing a menu of 40 level buttons with
// labels whose textures are cached, against painting the same rectangles
// and textures straight through the painter; a tap hit-tested against that
// menu; a label whose text changes every frame; and laying out long
// translations with best fit and wrapping.
#include <SDL2/SDL.h>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "platform/engine/engine_root.h"
#include "platform/engine/register_platform.h"
#include "platform/input/input.h"
#include "platform/render/offscreen_target.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/text_textures.h"
#include "platform/ui/ui_system.h"

namespace ideora {
namespace {

// Builds a menu scene as JSON, loads it into a real engine at 720 by 1280 and times work on it,
// with all setup kept outside the timed loops. The raw painting benchmark repeats the scene's
// positions, sizes and colours by hand, and the tap benchmark works out the last button's centre
// from the same grid numbers, so a change to the layout has to be made in all three places. The
// layout benchmarks need no engine, only the shared fonts. The main function pairs the toolkit's
// drawing with the raw painting so that their ratio is reported.
constexpr int kButtons = 40;

// Takes x and y from the parent's top left corner with y growing downwards. Anchors and pivot sit
// at that corner, where the scene's y grows upwards, hence the minus sign.
nlohmann::json Rect(float x, float y, float w, float h) {
  // The JSON library turns a brace list into an object only when each element is a pair starting
  // with a string, so {0, 1} stays an array.
  return {{"type", "RectTransform"}, {"anchorMin", {0, 1}},         {"anchorMax", {0, 1}},
          {"pivot", {0, 1}},         {"anchoredPosition", {x, -y}}, {"sizeDelta", {w, h}}};
}

// A count and 40 buttons in a grid of 5, each with a number label and a
// stars image.
std::string MenuScene() {
  nlohmann::json buttons = nlohmann::json::array();
  for (int i = 0; i < kButtons; ++i) {
    // Steps of 135 and 125 leave gaps of 15 around buttons of 120 by 110. The last one, i = 39, is
    // column 4 of row 7: x = 570, y = 1125.
    const float x = 30 + static_cast<float>(i % 5) * 135, y = 250 + static_cast<float>(i / 5) * 125;
    buttons.push_back(
        {{"name", "Level (" + std::to_string(i + 1) + ")"},
         {"components", {Rect(x, y, 120, 110), {{"type", "Image"}, {"color", {0.3, 0.5, 0.8}}}, {{"type", "Button"}}}},
         {"children",
          {{{"name", "number"},
            {"components",
             {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
              {{"type", "Text"}, {"text", std::to_string(i + 1)}, {"fontSize", 48}, {"alignment", "MiddleCenter"}}}}},
           {{"name", "stars"},
            {"components", {Rect(10, 80, 100, 24), {{"type", "Image"}, {"color", {1, 0.8, 0.2}}}}}}}}});
  }
  nlohmann::json canvas = {
      {"name", "Canvas"},
      {"components", {{{"type", "Canvas"}}}},
      {"children",
       {{{"name", "Count"},
         {"components", {Rect(40, 1200, 640, 60), {{"type", "Text"}, {"text", "12/40"}, {"fontSize", 40}}}}},
        {{"name", "Grid"}, {"children", buttons}}}}};
  return nlohmann::json{{"objects", {canvas}}}.dump();
}

// Built on first use and shared by every fixture, so registration is done once per process.
ComponentRegistry& Registry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    return r;
  }();
  return registry;
}

struct MenuFixture {
  MenuFixture()
      : engine(Registry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", ProjectSettings::Defaults(), 720, 1280}) {
    // Keeps the engine's log lines out of the benchmark's output on stderr.
    engine.log().MuteStderr(true);
    FontLibrary::Shared().WaitUntilLoaded();
    target = OffscreenTarget::Create(720, 1280, engine.log());
    engine.SetRenderTarget(target.get());
    loaded = engine.scenes().LoadNowFromJson("Menu", MenuScene());
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);  // every label laid out and rendered
  }
  // Members are destroyed in reverse order, so the target goes before the engine; the engine has
  // to let go of its pointer first.
  ~MenuFixture() { engine.SetRenderTarget(nullptr); }
  EngineRoot engine;
  std::unique_ptr<OffscreenTarget> target;
  bool loaded = false;
};

void BM_UiDrawMenu(benchmark::State& state) {
  MenuFixture menu;
  // This does not leave the function; it makes the timed loop below run no iterations.
  if (!menu.loaded) state.SkipWithError("menu did not load");
  const int before = menu.engine.ui().textTexturesRendered();
  for (auto _ : state) {
    menu.engine.ui().Draw(*menu.target);
    menu.target->Present();  // held drawing is only made when the frame ends
  }
  // The figure stands for cached labels only, so a single label rendered during the loop voids the
  // result.
  if (menu.engine.ui().textTexturesRendered() != before) state.SkipWithError("labels were rendered again");
}
BENCHMARK(BM_UiDrawMenu)->Unit(benchmark::kMicrosecond);

// The same 80 rectangles and 41 label textures, painted with no toolkit.
void BM_RawPaintMenu(benchmark::State& state) {
  Log log;
  auto target = OffscreenTarget::Create(720, 1280, log);
  Painter& painter = target->painter();
  FontLibrary& fonts = FontLibrary::Shared();
  fonts.WaitUntilLoaded();
  TextTextures textures;
  const Color ink{0.196f, 0.196f, 0.196f, 1};
  std::vector<RenderedText> numbers;
  for (int i = 0; i < kButtons; ++i) {
    numbers.push_back(
        textures.Get(std::to_string(i + 1), 48, ink, 2, LineAlign::Center, fonts, painter.renderer()));
  }
  const RenderedText count = textures.Get("12/40", 40, ink, 2, LineAlign::Left, fonts, painter.renderer());
  // Draws a label at its texture's own size, so no scaling or layout enters the baseline.
  auto draw = [&](const RenderedText& t, float x, float y) {
    painter.DrawTexture(t.texture, {x, y, static_cast<float>(t.width), static_cast<float>(t.height)}, Color::White());
  };
  for (auto _ : state) {
    for (int i = 0; i < kButtons; ++i) {
      // The painter's y is a rectangle's bottom edge measured from the bottom of the frame. For i
      // = 39 that is 1280 - 250 - 875 - 110 = 45. The stars, 80 down and 24 high in a button of
      // 110, therefore start 6 above its bottom.
      const float x = 30 + static_cast<float>(i % 5) * 135, y = 1280 - 250 - static_cast<float>(i / 5) * 125 - 110;
      painter.FillRect({x, y, 120, 110}, {0.3f, 0.5f, 0.8f, 1});
      draw(numbers[i], x + 40, y + 30);
      painter.FillRect({x + 10, y + 6, 100, 24}, {1, 0.8f, 0.2f, 1});
    }
    draw(count, 40, 1280 - 1200 - 60);
    target->Present();
  }
}
BENCHMARK(BM_RawPaintMenu)->Unit(benchmark::kMicrosecond);

// Down and up on the last button: two frames of input, one hit test.
void BM_UiTapMenu(benchmark::State& state) {
  MenuFixture menu;
  if (!menu.loaded) state.SkipWithError("menu did not load");
  Input& input = menu.engine.input();
  UiSystem& ui = menu.engine.ui();
  // The last button's centre with y upwards: x = 30 + 540 + 60 = 630, y = 1280 - 250 - 875 - 55 =
  // 100.
  const Vec2 at{30 + 4 * 135 + 60, 1280 - 250 - 7 * 125 - 55};
  for (auto _ : state) {
    input.FingerDown(0, at);
    input.BeginFrame();
    ui.ProcessInput(input);
    // A touch that lands on the interface is withheld from the game's touch count, so a count
    // other than zero means the button was not hit.
    if (input.touchCount() != 0) state.SkipWithError("the tap missed the button");
    // Lifting the finger in a frame of its own completes the tap and lets the next iteration start
    // with no finger down.
    input.FingerUp(0, at);
    input.BeginFrame();
    ui.ProcessInput(input);
  }
}
BENCHMARK(BM_UiTapMenu)->Unit(benchmark::kMicrosecond);

// A stroke counter: a new text, so a new layout and texture, every frame.
void BM_UiDrawMenuWithChangingCounter(benchmark::State& state) {
  MenuFixture menu;
  if (!menu.loaded) state.SkipWithError("menu did not load");
  Text* count = menu.engine.scene().FindByPath("Canvas/Count")->GetComponent<Text>();
  // Runs on across iterations without wrapping at 40, so no two iterations show the same text.
  int n = 0;
  for (auto _ : state) {
    count->SetText(std::to_string(++n) + "/40");
    menu.engine.ui().Draw(*menu.target);
    menu.target->Present();
  }
}
BENCHMARK(BM_UiDrawMenuWithChangingCounter)->Unit(benchmark::kMicrosecond);

void LayOut(benchmark::State& state, const char* text, int face, int width, int height, TextFit fit) {
  FontLibrary& fonts = FontLibrary::Shared();
  fonts.WaitUntilLoaded();
  // Made once, outside the loop, so its construction is not timed.
  FontMetrics metrics(fonts, face);
  for (auto _ : state) benchmark::DoNotOptimize(LayOutText(text, width, height, fit, metrics));
}

void BM_LayOutGermanBestFit(benchmark::State& state) {
  // At size 48 a box 100 high has room for two lines at most, too few for this sentence at a width
  // of 400, so the fit has to shrink it.
  LayOut(state, "Sieh dir ein Video an, um 1 Hinweis zu verdienen?", 2, 400, 100, {48, 10, true, true});
}
BENCHMARK(BM_LayOutGermanBestFit)->Unit(benchmark::kMicrosecond);

void BM_LayOutJapaneseWrapped(benchmark::State& state) {
  // The text has no spaces, so lines must break between characters: 18 of them at size 24 need
  // about 400, twice the width given.
  LayOut(state, "動画を見てヒントを1つ獲得しますか？", 0, 200, 400, {24, 10, false, true});
}
BENCHMARK(BM_LayOutJapaneseWrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  // The names are matched as strings, so renaming either benchmark function means changing it here
  // too.
  return ideora::bench::RunWithRatios(argc, argv, {{"BM_UiDrawMenu", "BM_RawPaintMenu"}});
}
