#include "platform/physics2d/resting_islands.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "platform/physics2d/rigidbody2d.h"

namespace ideora {
namespace {

// The bodies' islands as sets joined one link at a time; a set holding a
// body that may not sleep here is marked so.
class Islands {
 public:
  explicit Islands(std::size_t n) : parent_(n), blocked_(n, false) { std::iota(parent_.begin(), parent_.end(), 0); }
  std::size_t Root(std::size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(std::size_t a, std::size_t b) {
    a = Root(a);
    b = Root(b);
    if (a == b) return;
    parent_[b] = a;
    blocked_[a] = blocked_[a] || blocked_[b];
  }
  void Block(std::size_t i) { blocked_[Root(i)] = true; }
  bool blocked(std::size_t i) { return blocked_[Root(i)]; }

 private:
  std::vector<std::size_t> parent_;
  std::vector<bool> blocked_;
};

}  // namespace

int SleepRestingIslands(b2World& world, const std::vector<Rigidbody2D*>& bodies) {
  if (!world.GetAllowSleeping()) return 0;
  // Most steps have no resting body at all: nothing to walk then.
  const auto resting = [](const Rigidbody2D* rb) {
    const b2Body* b = rb->body();
    return b && b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsSleepingAllowed() && rb->resting();
  };
  if (std::none_of(bodies.begin(), bodies.end(), resting)) return 0;

  std::unordered_map<const b2Body*, std::size_t> index;
  index.reserve(bodies.size());
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->body()) index.emplace(bodies[i]->body(), i);
  Islands islands(bodies.size() + 1);
  const std::size_t stranger = bodies.size();  // every body that is no registered rigid body
  islands.Block(stranger);
  const auto at = [&](const b2Body* b) {
    const auto found = index.find(b);
    return found == index.end() ? stranger : found->second;
  };
  const auto link = [&](const b2Body* a, const b2Body* b) {
    // Box2D does not carry islands across static bodies.
    if (a->GetType() == b2_staticBody || b->GetType() == b2_staticBody) return;
    islands.Join(at(a), at(b));
  };
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    link(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
  }
  for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) link(j->GetBodyA(), j->GetBodyB());
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (!resting(bodies[i])) islands.Block(i);

  int slept = 0;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (islands.blocked(i)) continue;
    bodies[i]->body()->SetAwake(false);
    ++slept;
  }
  return slept;
}

}  // namespace ideora
