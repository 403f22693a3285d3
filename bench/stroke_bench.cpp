// The cost of one stroke sample (DrawVisibleLine with its collider rebuild) as
// the stroke grows, and of finishing a long stroke against a plain Box2D step
// of the level.
#include <box2d/box2d.h>

#include <cmath>

#include "bench/ratio_reporter.h"
#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "platform/files/paths.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/engine.h"

namespace ideora {
namespace {

// A long back-and-forth stroke: rows 8 units wide, 0.35 apart (the stroke is
// 0.2 wide, so it never crosses itself), joined by half turns, with samples
// 0.21 apart along it. The cost measured is the cost per body point; a
// stroke scribbled over itself costs more, since its outline is re-unioned.
Vec2 PathPoint(int i) {
  constexpr float kRow = 8.0f, kGap = 0.35f, kStep = 0.21f;
  const float turn = kPi * kGap / 2;  // length of one half turn
  const float s = static_cast<float>(i) * kStep;
  const int row = static_cast<int>(s / (kRow + turn));
  const float along = s - static_cast<float>(row) * (kRow + turn);
  const bool rightward = row % 2 == 0;
  const float y = -3.0f + static_cast<float>(row) * kGap;
  if (along <= kRow) return {rightward ? -4.0f + along : 4.0f - along, y};
  const float a = (along - kRow) / (kGap / 2);  // angle round the half turn
  const float cx = rightward ? 4.0f : -4.0f;
  const float side = rightward ? 1.0f : -1.0f;
  return {cx + side * (kGap / 2) * std::sin(a), y + kGap / 2 - (kGap / 2) * std::cos(a)};
}

struct Level {
  Engine engine;
  DrawingManager* manager = nullptr;
  GameObject* pointer = nullptr;

  Level() : engine(GameRegistry(), Options()) {
    engine.log().MuteStderr(true);
    if (!engine.scenes().LoadNow("Level1")) return;
    engine.Frame(1.0f / 60);
    manager = engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
    pointer = engine.scene().Find("MousePointer");
  }
  static EngineOptions Options() {
    std::string error;
    auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
    return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
  }
  void PointerTo(Vec2 p) { pointer->transform().SetPosition({p.x, p.y, -10}); }
  // A stroke of `points` body points, built through the same sampling a finger drives.
  void Draw(int points) {
    PointerTo(PathPoint(0));
    manager->StartStroke();
    for (int i = 1; i < points; ++i) {
      PointerTo(PathPoint(i));
      manager->DrawVisibleLine();
    }
  }
};

void BM_StrokeSample(benchmark::State& state) {
  Level level;
  if (!level.manager) return state.SkipWithError("Level1 did not load");
  const int points = static_cast<int>(state.range(0));
  level.Draw(points);
  DrawingManager& m = *level.manager;
  b2World& world = level.engine.physics().world();
  bool flip = false;
  for (auto _ : state) {
    // The new tip alternates between two places, so every round really
    // changes the end of the outline, as a moving finger does.
    flip = !flip;
    level.PointerTo(PathPoint(points) + Vec2{0, flip ? 0.05f : -0.05f});
    m.DrawVisibleLine();  // adds point `points` and rebuilds the collider
    state.PauseTiming();
    m.newVerticies->pop_back();  // back to `points` for the next round
    m.newVerticies_.pop_back();
    m.posCount -= 1;
    world.Step(0, 8, 3);  // the game steps between samples; Box2D settles its new proxies there
    state.ResumeTiming();
  }
  state.counters["body_points"] = points;
}
BENCHMARK(BM_StrokeSample)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TouchEnded1000(benchmark::State& state) {
  Level level;
  if (!level.manager) return state.SkipWithError("Level1 did not load");
  for (auto _ : state) {
    state.PauseTiming();
    level.Draw(1000);
    state.ResumeTiming();
    level.manager->TouchEnded();
    state.PauseTiming();
    level.engine.scene().Destroy(*level.manager->clone);
    level.engine.scene().FlushDestroys();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TouchEnded1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_PlainWorldStepOfTheLevel(benchmark::State& state) {
  Level level;
  if (!level.manager) return state.SkipWithError("Level1 did not load");
  b2World& world = level.engine.physics().world();
  for (auto _ : state) world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_PlainWorldStepOfTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(argc, argv,
                                      {{"BM_StrokeSample/1000", "BM_StrokeSample/200"},
                                       {"BM_StrokeSample/200", "BM_StrokeSample/50"},
                                       {"BM_TouchEnded1000/iterations:20", "BM_PlainWorldStepOfTheLevel"}});
}
