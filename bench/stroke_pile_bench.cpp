// One physics step of a long session's finished strokes lying in a pile,
// against the same bodies built as a plain Box2D drawing game builds them:
// one box per segment of the polyline simplified to a pixel (1/80 unit),
// at most 64 vertices a stroke, same poses and velocities, each body's mass
// following from its boxes. The moving
// pile has sleeping off in both worlds, so every step does the work of
// awake bodies; the settled pile is the same session left to sleep, measured
// 3 s and 10 s after its last stroke landed, with how many bodies are still
// awake in each world and when each world was first seen all asleep. The same construction held to
// our outline tolerance instead of a pixel is measured too, to tell apart
// what the peer saves by building strokes coarser from what it saves by
// building them differently.
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/ratio_reporter.h"
#include "bench/stroke_paths.h"
#include "game/drawing/drawing_manager.h"
#include "game/register_game.h"
#include "platform/engine/engine_root.h"
#include "platform/files/paths.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/convex_decomposition.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/target_joint2d.h"
#include "platform/render/line_renderer.h"

namespace ideora {
namespace {

constexpr float kStep = 0.02f;
constexpr float kStrokeWidth = 0.2f;
constexpr float kPixel = 1.0f / 80;
constexpr std::size_t kPeerMaxVertices = 64;

// A floor 30 units wide between two high walls, and the level kit.
constexpr const char* kPileLevel = R"({"objects": [
  {"prefab": "MainCamera"}, {"prefab": "LevelSettings"}, {"prefab": "DrawingManager"},
  {"prefab": "MousePointer"}, {"prefab": "LevelSound"}, {"prefab": "LevelHud"},
  {"name": "Floor", "tag": "Ground", "position": [0, -7], "components": [{"type": "BoxCollider2D", "size": [30, 1]}]},
  {"name": "Left", "tag": "Wall", "position": [-15.5, 5], "components": [{"type": "BoxCollider2D", "size": [1, 25]}]},
  {"name": "Right", "tag": "Wall", "position": [15.5, 5], "components": [{"type": "BoxCollider2D", "size": [1, 25]}]}]})";
constexpr float kWalls[3][4] = {{0, -7, 30, 1}, {-15.5f, 5, 1, 25}, {15.5f, 5, 1, 25}};

// Douglas–Peucker: the fewest points keeping every dropped one within `tolerance`.
void Simplify(const std::vector<Vec2>& in, std::size_t from, std::size_t to, float tolerance, std::vector<Vec2>& out) {
  float worst = 0;
  std::size_t at = from;
  const Vec2 a = in[from], b = in[to];
  const float length = Distance(a, b);
  for (std::size_t i = from + 1; i < to; ++i) {
    const Vec2 d = in[i] - a, ab = b - a;
    const float off = length > 0 ? std::fabs(d.x * ab.y - d.y * ab.x) / length : Distance(in[i], a);
    if (off > worst) {
      worst = off;
      at = i;
    }
  }
  if (worst > tolerance) {
    Simplify(in, from, at, tolerance, out);
    Simplify(in, at, to, tolerance, out);
  } else {
    out.push_back(b);
  }
}

std::vector<Vec2> PeerPolyline(const std::vector<Vec2>& points, float firstTolerance) {
  for (float tolerance = firstTolerance;; tolerance *= 1.5f) {
    std::vector<Vec2> out = {points.front()};
    if (points.size() > 1) Simplify(points, 0, points.size() - 1, tolerance, out);
    if (out.size() <= kPeerMaxVertices) return out;
  }
}

// The peer's world: the same walls, and each finished stroke added as the
// peer builds it.
class PeerWorld {
 public:
  // `tolerance`: how far the simplified polyline may stray from the points.
  explicit PeerWorld(float tolerance) : tolerance_(tolerance), world_(b2Vec2{0, -9.81f}) {
    for (const auto& w : kWalls) {
      b2BodyDef def;
      def.position = {w[0], w[1]};
      b2PolygonShape box;
      box.SetAsBox(w[2] / 2, w[3] / 2);
      world_.CreateBody(&def)->CreateFixture(&box, 0);
    }
  }
  b2World& world() { return world_; }

  // A stroke just finished in the game: its body points (the line) and pose.
  // Its mass and centre are those of its boxes, as Box2D gives them: a copy
  // of ours (the points' mean for a centre) slept three seconds later than
  // the peer's own construction does.
  void Add(const Rigidbody2D& stroke) {
    const b2Body* ours = stroke.body();
    const LineRenderer* line = stroke.gameObject().GetComponent<LineRenderer>();
    std::vector<Vec2> points;
    for (int i = 0; i < line->positionCount(); ++i) points.push_back(line->GetPosition(i).xy());
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = ours->GetPosition();
    def.angle = ours->GetAngle();
    def.gravityScale = ours->GetGravityScale();
    b2Body* body = world_.CreateBody(&def);
    const std::vector<Vec2> simple = PeerPolyline(points, tolerance_);
    for (std::size_t i = 0; i + 1 < simple.size(); ++i) {
      const Vec2 a = simple[i], b = simple[i + 1];
      const float length = Distance(a, b);
      if (length < 2 * b2_linearSlop) continue;
      b2PolygonShape box;
      const Vec2 mid = (a + b) / 2.0f;
      box.SetAsBox(length / 2, kStrokeWidth / 2, {mid.x, mid.y}, std::atan2(b.y - a.y, b.x - a.x));
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.density = 1;
      fixture.friction = 0.6f;
      body->CreateFixture(&fixture);
    }
  }
  void Step() { world_.Step(kStep, Physics2D::kVelocityIterations, Physics2D::kPositionIterations); }

 private:
  float tolerance_;
  b2World world_;
};

// The session drawn through the game's own sampling and finishing, each
// stroke above the pile and left to fall for a quarter of a second before
// the next; the peer's world gets the same strokes at the same moments and
// steps along.
struct Session {
  EngineRoot engine;
  PeerWorld peer{kPixel};
  PeerWorld fine{kOutlineTolerance};
  std::vector<Rigidbody2D*> strokes;

  explicit Session(int count) : engine(GameRegistry(), Options()) {
    engine.log().MuteStderr(true);
    if (!engine.scenes().LoadNowFromJson("Level1", kPileLevel)) return;
    engine.Frame(kStep);
    auto* manager = engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
    GameObject* pointer = engine.scene().Find("MousePointer");
    auto* joint = pointer->GetComponent<TargetJoint2D>();
    // Where a finger would be: the pointer is put there and its joint aims
    // there, so the steps between samples leave it in place.
    const auto pointerTo = [pointer, joint](Vec2 p) {
      pointer->transform().SetPosition({p.x, p.y, -10});
      joint->SetTarget(p);
    };
    for (int i = 0; i < count; ++i) {
      // Thirteen places across the top, taken five apart, so a stroke is
      // never drawn into one still falling (a finger's stroke stops where it
      // meets another body; these are drawn without the pointer's query).
      const Vec2 start{-13.5f + 2.25f * static_cast<float>((5 * i) % 13), 7.0f};
      const std::vector<Vec2> body = bench::SessionStroke(i);
      pointerTo(start + body[0]);
      manager->StartStroke();
      manager->centerOfMass = {0, 0};
      manager->centerOfMassCount = 0;
      for (std::size_t k = 1; k < body.size(); ++k) {
        pointerTo(start + body[k]);
        engine.Frame(kStep);  // as a finger draws: a sample a frame
        peer.Step();
        fine.Step();
        manager->DrawVisibleLine();
      }
      manager->TouchEnded();
      strokes.push_back(manager->clone->GetComponent<Rigidbody2D>());
      peer.Add(*strokes.back());
      fine.Add(*strokes.back());
      for (int s = 0; s < 12; ++s) {
        engine.Frame(kStep);
        peer.Step();
        fine.Step();
      }
    }
    engine.physics().world().SetAllowSleeping(false);
    peer.world().SetAllowSleeping(false);
    fine.world().SetAllowSleeping(false);
  }
  static EngineOptions Options() {
    std::string error;
    auto project = ProjectSettings::LoadFile(ProjectDataPath() + "/project.json", error);
    return EngineOptions{ProjectDataPath(), project.value_or(ProjectSettings::Defaults()), 720, 1280};
  }
};

void Count(b2World& world, benchmark::State& state) {
  int fixtures = 0, touching = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
  state.counters["fixtures"] = fixtures;
  state.counters["contacts"] = world.GetContactCount();
  state.counters["touching"] = touching;
}

Session& SessionOf(int strokes) {
  static std::map<int, std::unique_ptr<Session>> sessions;
  auto& s = sessions[strokes];
  if (!s) s = std::make_unique<Session>(strokes);
  return *s;
}

void BM_StrokePileStep(benchmark::State& state) {
  Session& session = SessionOf(static_cast<int>(state.range(0)));
  if (session.strokes.empty()) return state.SkipWithError("the pile level did not load");
  for (auto _ : state) session.engine.physics().Step(kStep);
  b2World& world = session.engine.physics().world();
  Count(world, state);
}
BENCHMARK(BM_StrokePileStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(400);

void StepPeerPile(benchmark::State& state, PeerWorld Session::*peer) {
  Session& session = SessionOf(static_cast<int>(state.range(0)));
  if (session.strokes.empty()) return state.SkipWithError("the pile level did not load");
  for (auto _ : state) (session.*peer).Step();
  Count((session.*peer).world(), state);
}
void BM_PeerPileStep(benchmark::State& state) { StepPeerPile(state, &Session::peer); }
void BM_FinePeerPileStep(benchmark::State& state) { StepPeerPile(state, &Session::fine); }
BENCHMARK(BM_PeerPileStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_FinePeerPileStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(400);

// Our step and the peer's taken in turns, step by step, so a change in the
// machine's load falls on both alike; the counters are the ratios of the
// summed times.
void StepInTurns(benchmark::State& state, Session& session) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, peer{}, fine{};
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    session.engine.physics().Step(kStep);
    const Clock::time_point t1 = Clock::now();
    session.peer.Step();
    const Clock::time_point t2 = Clock::now();
    session.fine.Step();
    const Clock::time_point t3 = Clock::now();
    ours += t1 - t0;
    peer += t2 - t1;
    fine += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["vs_peer"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(peer);
  state.counters["vs_fine_peer"] = std::chrono::duration<double>(ours) / std::chrono::duration<double>(fine);
  state.counters["peer_us"] = 1e6 * std::chrono::duration<double>(peer).count() / static_cast<double>(state.iterations());
}

// The target figure for a pile that keeps moving (sleeping off).
void BM_PileStepAgainstPeer(benchmark::State& state) {
  Session& session = SessionOf(static_cast<int>(state.range(0)));
  if (session.strokes.empty()) return state.SkipWithError("the pile level did not load");
  StepInTurns(state, session);
  Count(session.engine.physics().world(), state);
}
BENCHMARK(BM_PileStepAgainstPeer)->Arg(40)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

int Awake(b2World& world) {
  int awake = 0;
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->GetType() == b2_dynamicBody && b->IsAwake();
  return awake;
}

// The same session left to settle with sleeping allowed, as a level is
// played: its clock counts from the moment the last stroke first touches
// something.
struct SettlingPile {
  Session session;
  float sinceLanding = 0;
  // Seconds after the landing when ours and the peer's world were first
  // seen with no body awake; -1 until then.
  float asleepAt = -1, peerAsleepAt = -1;

  explicit SettlingPile(int count) : session(count) {
    if (session.strokes.empty()) return;
    for (b2World* world : Worlds()) world->SetAllowSleeping(true);
    const b2Body* last = session.strokes.back()->body();
    // Landed on something solid: the pointer's trigger, which the stroke
    // leaves as it is released, is no landing.
    const auto landed = [last] {
      for (const b2ContactEdge* e = last->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return true;
      }
      return false;
    };
    for (int s = 0; s < 500 && !landed(); ++s) Step();
  }
  std::vector<b2World*> Worlds() {
    return {&session.engine.physics().world(), &session.peer.world(), &session.fine.world()};
  }
  void Step() {
    session.engine.physics().Step(kStep);
    session.peer.Step();
    session.fine.Step();
  }
  void SettleUntil(float seconds) {
    for (; sinceLanding < seconds; sinceLanding += kStep) {
      Step();
      NoteAsleep(sinceLanding + kStep);
    }
  }
  void NoteAsleep(float at) {
    if (asleepAt < 0 && Awake(session.engine.physics().world()) == 0) asleepAt = at;
    if (peerAsleepAt < 0 && Awake(session.peer.world()) == 0) peerAsleepAt = at;
  }
};

// The settled pile's step, ours and the peer's in turns, from `range(1)`
// seconds after the last stroke landed, over half a second; beside it how
// many bodies are awake in each world when the measuring begins, and when
// each world was first seen all asleep (checked every step outside the
// measured half seconds, and at their ends). The steps measured move the
// pile on, so each repetition measures the next half second.
void BM_SettledPileAgainstPeer(benchmark::State& state) {
  static std::map<int, std::unique_ptr<SettlingPile>> piles;
  const int strokes = static_cast<int>(state.range(0));
  auto& pile = piles[strokes];
  if (!pile) pile = std::make_unique<SettlingPile>(strokes);
  if (pile->session.strokes.empty()) return state.SkipWithError("the pile level did not load");
  const auto after = static_cast<float>(state.range(1));
  if (pile->sinceLanding > after + 3) return state.SkipWithError("the pile has settled past that moment");
  pile->SettleUntil(after);
  state.counters["awake"] = Awake(pile->session.engine.physics().world());
  state.counters["peer_awake"] = Awake(pile->session.peer.world());
  StepInTurns(state, pile->session);
  pile->sinceLanding += static_cast<float>(state.iterations()) * kStep;
  pile->NoteAsleep(pile->sinceLanding);
  state.counters["asleep_at"] = pile->asleepAt;
  state.counters["peer_asleep_at"] = pile->peerAsleepAt;
  Count(pile->session.engine.physics().world(), state);
}
BENCHMARK(BM_SettledPileAgainstPeer)
    ->Args({40, 3})
    ->Args({40, 10})
    ->Args({200, 3})
    ->Args({200, 10})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(25);

// Lifting the finger off a 1000-point scribble drawn over the 200-stroke
// pile: the final outline, mass and centre, the body turned dynamic.
void BM_ScribbleLiftOverThePile(benchmark::State& state) {
  Session& session = SessionOf(200);
  if (session.strokes.empty()) return state.SkipWithError("the pile level did not load");
  auto* manager = session.engine.scene().Find("DrawingManager")->GetComponent<DrawingManager>();
  GameObject* pointer = session.engine.scene().Find("MousePointer");
  const std::vector<Vec2> scribble = bench::ScribbleBody(1000);
  for (auto _ : state) {
    state.PauseTiming();
    const Vec2 at{0, 9};
    pointer->transform().SetPosition({at.x, at.y, -10});
    manager->StartStroke();
    manager->centerOfMass = {0, 0};
    manager->centerOfMassCount = 0;
    for (std::size_t k = 1; k < scribble.size(); ++k) {
      pointer->transform().SetPosition({at.x + scribble[k].x, at.y + scribble[k].y, -10});
      manager->DrawVisibleLine();
    }
    session.engine.physics().world().Step(0, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    state.ResumeTiming();
    manager->TouchEnded();
    state.PauseTiming();
    session.engine.scene().Destroy(*manager->clone);
    session.engine.scene().FlushDestroys();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScribbleLiftOverThePile)->Unit(benchmark::kMicrosecond)->Iterations(10);

}  // namespace
}  // namespace ideora

int main(int argc, char** argv) {
  const int status = ideora::bench::RunWithRatios(
      argc, argv,
      {{"BM_StrokePileStep/40/iterations:400", "BM_PeerPileStep/40/iterations:400"},
       {"BM_StrokePileStep/200/iterations:400", "BM_PeerPileStep/200/iterations:400"},
       {"BM_ScribbleLiftOverThePile/iterations:10", "BM_StrokePileStep/200/iterations:400"},
       {"BM_StrokePileStep/40/iterations:400", "BM_FinePeerPileStep/40/iterations:400"},
       {"BM_StrokePileStep/200/iterations:400", "BM_FinePeerPileStep/200/iterations:400"}});
  return status;
}
