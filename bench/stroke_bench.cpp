// The cost of one stroke sample (DrawVisibleLine with its collider rebuild) as
// the stroke grows, and of finishing a long stroke against a plain Box2D step
// of the level.
#include <box2d/box2d.h>

#include <cmath>

#include "bench/ratio_reporter.h"
#include "bench/stroke_paths.h"
#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/physics2d/collider2d.h"
#include "platform/files/paths.h"
#include "platform/physics2d/physics2d.h"

namespace ideora {
namespace {

struct Level {
  EngineRoot engine;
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
  // A stroke of `points` body points, built through the same sampling a
  // finger drives; `path` holds one point more, the next sample.
  void Draw(int points, std::vector<Vec2> (*shape)(int) = bench::WavyBody) {
    path = shape(points + 1);
    PointerTo(path[0]);
    manager->StartStroke();
    for (int i = 1; i < points; ++i) {
      PointerTo(path[i]);
      manager->DrawVisibleLine();
    }
  }
  std::vector<Vec2> path;
};

// One sample at the tip of a stroke of `points` body points drawn along `shape`.
void Sample(benchmark::State& state, std::vector<Vec2> (*shape)(int)) {
  Level level;
  if (!level.manager) return state.SkipWithError("Level1 did not load");
  const int points = static_cast<int>(state.range(0));
  level.Draw(points, shape);
  DrawingManager& m = *level.manager;
  b2World& world = level.engine.physics().world();
  bool flip = false;
  for (auto _ : state) {
    // The new tip alternates between two places, so every round really
    // changes the end of the outline, as a moving finger does.
    flip = !flip;
    level.PointerTo(level.path[points] + Vec2{0, flip ? 0.05f : -0.05f});
    m.DrawVisibleLine();  // adds point `points` and rebuilds the collider
    state.PauseTiming();
    m.newVerticies->pop_back();  // back to `points` for the next round
    m.newVerticies_.pop_back();
    m.posCount -= 1;
    world.Step(0, 8, 3);  // the game steps between samples; Box2D settles its new proxies there
    state.ResumeTiming();
  }
  state.counters["body_points"] = points;
  state.counters["pieces"] = static_cast<double>(m.pathPolygonCollider->fixtures().size());
}

void BM_StrokeSample(benchmark::State& state) { Sample(state, bench::WavyBody); }
BENCHMARK(BM_StrokeSample)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A scribble crossing itself again and again: the outline's fill is what
// the pieces must cover, however tangled.
void BM_ScribbleSample(benchmark::State& state) { Sample(state, bench::ScribbleBody); }
BENCHMARK(BM_ScribbleSample)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Lifting the finger off a 1000-point stroke: the final outline, mass and
// centre, the body turned dynamic.
void Lift(benchmark::State& state, std::vector<Vec2> (*shape)(int)) {
  Level level;
  if (!level.manager) return state.SkipWithError("Level1 did not load");
  for (auto _ : state) {
    state.PauseTiming();
    level.Draw(1000, shape);
    state.ResumeTiming();
    level.manager->TouchEnded();
    state.PauseTiming();
    level.engine.scene().Destroy(*level.manager->clone);
    level.engine.scene().FlushDestroys();
    state.ResumeTiming();
  }
}
void BM_TouchEnded1000(benchmark::State& state) { Lift(state, bench::WavyBody); }
BENCHMARK(BM_TouchEnded1000)->Unit(benchmark::kMicrosecond)->Iterations(20);
void BM_ScribbleLift1000(benchmark::State& state) { Lift(state, bench::ScribbleBody); }
BENCHMARK(BM_ScribbleLift1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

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
                                       {"BM_ScribbleSample/1000", "BM_ScribbleSample/200"},
                                       {"BM_StrokeSample/200", "BM_StrokeSample/50"},
                                       {"BM_TouchEnded1000/iterations:20", "BM_PlainWorldStepOfTheLevel"}});
}
