// A 40-segment rope stepped through the engine (3D step, pose write-back, the
// rope's key and line steps, the rest of the frame) against the very same
// Bullet world stepped raw. Both run the same number of steps from the same
// start, with sleeping off, so they do the same physics.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "bench/ratio_reporter.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/physics3d/physics3d.h"

namespace ideora {
namespace {

constexpr float kStep = 0.02f;
constexpr int kSteps = 1500;

// 20 units at 2.06 points per unit (41.2, truncated): 41 points, 40 segment objects.
constexpr const char* kRopeScene = R"({"objects": [
  {"name": "Rope", "position": [-10, 5], "components": [{"type": "LineRenderer"},
    {"type": "RopeScript", "target": "End", "resolution": 2.06, "ropeColRadius": 0.2}]},
  {"name": "End", "position": [10, 5]}]})";

std::unique_ptr<EngineRoot> RopeEngine(benchmark::State& state) {
  auto engine =
      std::make_unique<EngineRoot>(GameRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", ProjectSettings::Defaults(), 720, 1280});
  engine->log().MuteStderr(true);
  if (!engine->scenes().LoadNowFromJson("Bench", kRopeScene)) state.SkipWithError("scene did not load");
  engine->Frame(kStep);  // the joints are made at the first step
  btDiscreteDynamicsWorld& world = engine->physics3d().world();
  if (world.getNumConstraints() != 41) state.SkipWithError("the rope is not 40 segments");
  for (int i = 0; i < world.getNumCollisionObjects(); ++i)
    world.getCollisionObjectArray()[i]->setActivationState(DISABLE_DEACTIVATION);
  return engine;
}

void BM_RopeThroughEngine(benchmark::State& state) {
  auto engine = RopeEngine(state);
  for (auto _ : state) engine->Frame(kStep);  // exactly one fixed step
}
BENCHMARK(BM_RopeThroughEngine)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

void BM_RopeWorldRaw(benchmark::State& state) {
  auto engine = RopeEngine(state);
  btDiscreteDynamicsWorld& world = engine->physics3d().world();
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
}
BENCHMARK(BM_RopeWorldRaw)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(argc, argv, {{"BM_RopeThroughEngine/iterations:1500", "BM_RopeWorldRaw/iterations:1500"}});
}
