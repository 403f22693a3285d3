#pragma once
// The scenes the frame benchmarks draw, shared by the native benchmark
// (bench/frame_bench.cpp) and the browser's page of the same frames
// (bench/web/frame_page.cpp), so both measure one picture.
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_target.h"
#include "bench/stroke_paths.h"
#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "game/screens/start_control.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/render/camera_component.h"
#include "platform/ui/font_library.h"

namespace ideora::bench {

inline constexpr int kStrokes = 200;
inline constexpr int kStrokePoints = 8;
inline constexpr float kDt = 1.0f / 60;

inline EngineOptions Options() {
  std::string error;
  auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
  return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
}

// An engine drawing into its own target with a scene loaded and settled.
struct Screen {
  explicit Screen(const std::string& scene) : engine(GameRegistry(), Options()) {
    engine.log().MuteStderr(true);
    FontLibrary::Shared().WaitUntilLoaded();
    target = MakeTarget(engine.log());
    if (!target) return;
    engine.SetRenderTarget(target.get());
    loaded = engine.scenes().LoadNow(scene);
  }
  ~Screen() { engine.SetRenderTarget(nullptr); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(kDt);
      target->Present();
    }
  }
  EngineRoot engine;
  std::unique_ptr<RenderTarget> target;
  bool loaded = false;
};

// Level 1 with `strokes` finished strokes drawn through the drawing
// controller's own sampling, in rows over the whole view. They are held in
// place, so every round draws the same picture and the physics stays out of
// the figure.
struct StrokedLevel : Screen {
  explicit StrokedLevel(int strokes) : Screen("Level1") {
    if (!loaded) return;
    Frames(1);
    auto* manager = engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
    GameObject* pointer = engine.scene().Find("MousePointer");
    manager->fixedPosition = true;
    const std::vector<Vec2> shape = WavyBody(kStrokePoints + 1);
    for (int s = 0; s < strokes; ++s) {
      const Vec2 start{-4.0f + static_cast<float>(s % 5) * 1.6f, -6.5f + static_cast<float>(s / 5) * 0.34f};
      auto pointTo = [&](Vec2 p) { pointer->transform().SetPosition({start.x + p.x, start.y + p.y, -10}); };
      pointTo(shape[0]);
      manager->StartStroke();
      for (int i = 1; i <= kStrokePoints; ++i) {
        pointTo(shape[i]);
        manager->DrawVisibleLine();
      }
      manager->TouchEnded();
    }
    camera = Camera::Main(engine);
    Frames(3);
  }
  // A camera that moves by a hair every frame: every frame has something
  // new to draw, as a scrolling or shaking view does.
  void Wobble() {
    wobble = !wobble;
    camera->transform().SetPosition({wobble ? 0.001f : 0.0f, 0, -10});
  }
  Camera* camera = nullptr;
  bool wobble = false;
};

// The menu's level grid, shown and settled: frames in which nothing on the
// screen changes.
struct IdleGrid : Screen {
  IdleGrid() : Screen("Start") {
    if (!loaded) return;
    Frames(2);
    StartControl::control->ShowSelectLevelUI();
    Frames(5);
  }
};

}  // namespace ideora::bench
