// The engine's cost of one fixed step with 200 dynamic bodies, against raw
// Box2D stepping the same bodies; and loading a 200-object scene file
// against parsing the same JSON alone.
#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "bench/ratio_reporter.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/physics2d/physics2d.h"

namespace ideora {
namespace {

constexpr int kBodies = 200;
// Both step benchmarks advance by this same amount, so one engine frame and one raw step cover
// equal simulated time.
constexpr float kStep = 0.02f;

// Ten columns by twenty rows, 0.9 apart. Ball 199 is in column 9, row 19, so it starts at (4.1,
// 14.1). Balls of radius 0.4 therefore start 0.1 apart, and all lie inside the walls' inner faces
// at x = ±5.5, y = -5.5 and 15.5.
Vec2 BodyStart(int i) { return {-4.0f + static_cast<float>(i % 10) * 0.9f, -3.0f + static_cast<float>(i / 10) * 0.9f}; }

// A closed box of four static walls with 200 balls inside, sleeping off so
// every step does the same work.
std::string BoxedBallsScene() {
  nlohmann::json objects = nlohmann::json::array();
  // Each row is centre x, centre y, full width, full height. BM_RawBox2DStep repeats this table,
  // and the two must stay equal for the comparison to hold.
  const float walls[4][4] = {{0, -6, 12, 1}, {0, 16, 12, 1}, {-6, 5, 1, 24}, {6, 5, 1, 24}};
  for (int w = 0; w < 4; ++w) {
    objects.push_back({{"name", "Wall" + std::to_string(w)},
                       {"position", {walls[w][0], walls[w][1]}},
                       {"components", {{{"type", "BoxCollider2D"}, {"size", {walls[w][2], walls[w][3]}}}}}});
  }
  for (int i = 0; i < kBodies; ++i) {
    const Vec2 p = BodyStart(i);
    objects.push_back({{"name", "Ball" + std::to_string(i)},
                       {"position", {p.x, p.y}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"mass", 1}, {"velocity", {static_cast<float>(i % 7) - 3, 2}}},
                         {{"type", "CircleCollider2D"}, {"radius", 0.4}},
                         {{"type", "ShapeRenderer"}, {"color", "#ff6b5a"}}}}});
  }
  return nlohmann::json{{"objects", objects}}.dump();
}

void BM_EngineFixedStep(benchmark::State& state) {
  EngineRoot engine(GameRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", ProjectSettings::Defaults(), 720, 1280});
  engine.log().MuteStderr(true);
  engine.physics().world().SetAllowSleeping(false);
  // After SkipWithError the range-for loop below runs no iterations, so no early return is needed.
  if (!engine.scenes().LoadNowFromJson("Bench", BoxedBallsScene())) state.SkipWithError("scene did not load");
  for (auto _ : state) engine.Frame(kStep);  // exactly one fixed step, plus the frame's other phases
}
// The count is fixed because a step's cost changes as the balls fall and pile up: both benchmarks
// must average the same 1500 steps, 30 simulated seconds. It also becomes part of the reported
// name that main looks up.
BENCHMARK(BM_EngineFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_RawBox2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  world.SetAllowSleeping(false);
  const float walls[4][4] = {{0, -6, 12, 1}, {0, 16, 12, 1}, {-6, 5, 1, 24}, {6, 5, 1, 24}};
  for (const auto& w : walls) {
    b2BodyDef def;
    def.position = {w[0], w[1]};
    b2PolygonShape box;
    // SetAsBox takes half extents, so a 12 by 1 wall passes 6 and 0.5.
    box.SetAsBox(w[2] / 2, w[3] / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.4f;
    // Box2D copies the definition and clones the shape, so these locals may go out of scope.
    world.CreateBody(&def)->CreateFixture(&fixture);
  }
  for (int i = 0; i < kBodies; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    const Vec2 p = BodyStart(i);
    def.position = {p.x, p.y};
    def.linearVelocity = {static_cast<float>(i % 7) - 3, 2};
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;  // mass 1 and the default material, as in the scene
    fixture.shape = &circle;
    // Mass over area: 1 / (pi * 0.4 * 0.4), about 1.99. Changing the radius means changing 0.16
    // too.
    fixture.density = 1.0f / (b2_pi * 0.16f);
    fixture.friction = 0.4f;
    body->CreateFixture(&fixture);
  }
  // 8 velocity and 3 position iterations per step.
  for (auto _ : state) world.Step(kStep, 8, 3);
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(1500);

void BM_ParseSceneJsonOnly(benchmark::State& state) {
  const std::string text = BoxedBallsScene();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_ParseSceneJsonOnly)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneFile(benchmark::State& state) {
  // Built before the loop, so writing the JSON text stays out of the timing.
  const std::string text = BoxedBallsScene();
  EngineRoot engine(GameRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", ProjectSettings::Defaults(), 720, 1280});
  engine.log().MuteStderr(true);
  for (auto _ : state) {
    if (!engine.scenes().LoadNowFromJson("Bench", text)) state.SkipWithError("scene did not load");
  }
}
BENCHMARK(BM_LoadSceneFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  // These must match the reported names exactly, including the suffix that Iterations(1500) adds.
  return ideora::bench::RunWithRatios(argc, argv, {{"BM_EngineFixedStep/iterations:1500", "BM_RawBox2DStep/iterations:1500"},
                                                   {"BM_LoadSceneFile", "BM_ParseSceneJsonOnly"}});
}
