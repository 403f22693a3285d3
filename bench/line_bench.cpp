// A line level's costs: finishing a 500-point line in the release form (one
// thin piece per segment handed to Box2D) against a plain Box2D step with the
// same bodies, one extend step as the line grows, which must stay flat, and
// one whole frame drawn (see bench_target.h) while a line that stays in view
// grows, which must stay flat too.
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "bench/bench_target.h"
#include "bench/ratio_reporter.h"
#include "game/line/draw_line.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/render/camera_component.h"

namespace ideora {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 8}]},
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "DrawLine", "components": [{"type": "DrawLine", "Mouse": "Mouse", "Cheese": "Cheese", "Line": "Line"}]},
  {"name": "Line", "template": true, "components": [
    {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "LineRenderer"}, {"type": "PolygonCollider2D"}]},
  {"name": "Mouse", "tag": "Mouse", "position": [-4, 7], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]},
  {"name": "Cheese", "position": [4, -7], "components": [
    {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.3}]}]})";

struct LineLevel {
  EngineRoot engine;
  DrawLine* controller = nullptr;

  LineLevel() : engine(GameRegistry(), Options()) {
    engine.log().MuteStderr(true);
    if (!engine.scenes().LoadNowFromJson("Level41", kScene)) return;
    engine.Frame(1.0f / 60);
    controller = engine.scene().Find("DrawLine")->GetComponent<DrawLine>();
  }
  static EngineOptions Options() {
    std::string error;
    auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
    return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
  }
  Vec2 Screen(Vec2 world) { return Camera::Main(engine)->WorldToScreenPoint(Vec3(world.x, world.y, 0)).xy(); }
  // Point i of a gently waving line, a few pixels per frame as a mouse moves,
  // never crossing itself; long lines run on past the right of the view.
  static Vec2 PathPoint(int i) {
    const float t = static_cast<float>(i);
    return {-4.5f + 0.0175f * t, 3 * std::sin(0.02f * t)};
  }
  void Press(int at) {
    engine.input().MouseButton(0, true, Screen(PathPoint(at)));
    engine.Frame(1.0f / 60);
  }
  void MoveTo(int i) {
    engine.input().MouseMove(Screen(PathPoint(i)));
    engine.Frame(1.0f / 60);
  }
  void Release(int at) {
    engine.input().MouseButton(0, false, Screen(PathPoint(at)));
    engine.Frame(1.0f / 60);
  }
  // Mouse down, then one point a frame up to `points` points.
  void Draw(int points) {
    Press(0);
    for (int i = 1; i < points; ++i) MoveTo(i);
  }
};

// A line level drawn into a frame. The line scribbles round and
// round in a box of 2.4 by 3 units in the view, a pixel or so a frame; its
// points are all new (the two rates never meet again). The box is soon
// filled, so what is measured is the line's length: a frame also costs
// what the pixels the line covers do, up to a filled screen.
struct ShownLineLevel : LineLevel {
  std::unique_ptr<RenderTarget> target;

  static Vec2 ScribblePoint(int i) {
    const float t = static_cast<float>(i);
    return {1.2f * std::sin(0.0141f * t), 1.5f * std::sin(0.0109f * t + 0.5f)};
  }
  void MoveTo(int i) {
    engine.input().MouseMove(Screen(ScribblePoint(i)));
    engine.Frame(1.0f / 60);
    if (target) target->Present();
  }
  // The first `points` points are drawn unseen, which costs what the
  // controller's own work does; the frame is attached for what follows.
  bool DrawThenShow(int points) {
    engine.input().MouseButton(0, true, Screen(ScribblePoint(0)));
    engine.Frame(1.0f / 60);
    for (int i = 1; i < points; ++i) MoveTo(i);
    target = bench::MakeTarget(engine.log());
    if (!target) return false;
    engine.SetRenderTarget(target.get());
    return true;
  }
  ~ShownLineLevel() { engine.SetRenderTarget(nullptr); }
};

// The frame in which a line of state.range(0) points is lifted and its pieces are built.
void BM_FinishLine(benchmark::State& state) {
  LineLevel level;
  if (!level.controller) return state.SkipWithError("the line scene did not load");
  const int points = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    if (GameObject* last = level.controller->currentLine()) level.engine.scene().Destroy(*last);
    level.engine.scene().FlushDestroys();
    level.Draw(points);
    state.ResumeTiming();
    level.Release(points - 1);
  }
  state.counters["pieces"] = static_cast<double>(level.controller->pointsList.size() - 1);
}
BENCHMARK(BM_FinishLine)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_PlainWorldStepWithTheLine(benchmark::State& state) {
  LineLevel level;
  if (!level.controller) return state.SkipWithError("the line scene did not load");
  level.Draw(500);
  level.Release(499);
  b2World& world = level.engine.physics().world();
  // The protagonist and Cheese fall onto the line and roll along it, as in a
  // run; every 100 steps (2 s) they start again from the top.
  std::vector<b2Body*> falling;
  for (const char* name : {"Mouse", "Cheese"}) falling.push_back(level.engine.scene().Find(name)->GetComponent<Rigidbody2D>()->body());
  const b2Vec2 starts[] = {{-4, 4}, {-3, 3.5f}};
  int step = 0;
  for (auto _ : state) {
    if (step++ % 100 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < falling.size(); ++i) {
        falling[i]->SetTransform(starts[i], 0);
        falling[i]->SetLinearVelocity({0, 0});
        falling[i]->SetGravityScale(1);
        falling[i]->SetAwake(true);
      }
      state.ResumeTiming();
    }
    world.Step(0.02f, 8, 3);
  }
  state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_PlainWorldStepWithTheLine)->Unit(benchmark::kMicrosecond);

// One frame that adds a point to a line already holding state.range(0).
void BM_ExtendFrame(benchmark::State& state) {
  LineLevel level;
  if (!level.controller) return state.SkipWithError("the line scene did not load");
  const int points = static_cast<int>(state.range(0));
  level.Draw(points);
  int next = points;
  for (auto _ : state) level.MoveTo(next++);
  state.counters["points"] = static_cast<double>(level.controller->pointsList.size());
}
BENCHMARK(BM_ExtendFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One shown frame that adds a point to a line already holding state.range(0).
void BM_ShownExtendFrame(benchmark::State& state) {
  ShownLineLevel level;
  if (!level.controller) return state.SkipWithError("the line scene did not load");
  const int points = static_cast<int>(state.range(0));
  if (!level.DrawThenShow(points)) return state.SkipWithError("no frame to draw into");
  state.SetLabel(bench::TargetLabel());
  int next = points;
  // The first shown frames draw everything once and settle what they keep.
  for (int i = 0; i < 2; ++i) level.MoveTo(next++);
  for (auto _ : state) level.MoveTo(next++);
  state.counters["points"] = static_cast<double>(level.controller->pointsList.size());
}
BENCHMARK(BM_ShownExtendFrame)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  return ideora::bench::RunWithRatios(argc, argv,
                                      {{"BM_FinishLine/500/iterations:20", "BM_PlainWorldStepWithTheLine"},
                                       {"BM_FinishLine/1000/iterations:20", "BM_FinishLine/500/iterations:20"},
                                       {"BM_ExtendFrame/8000/iterations:300", "BM_ExtendFrame/500/iterations:300"},
                                       {"BM_ShownExtendFrame/10000/iterations:100", "BM_ShownExtendFrame/1000/iterations:100"},
                                       {"BM_ShownExtendFrame/40000/iterations:100", "BM_ShownExtendFrame/1000/iterations:100"},
                                       {"BM_ShownExtendFrame/40000/iterations:100", "BM_ShownExtendFrame/10000/iterations:100"}});
}
