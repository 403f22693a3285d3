// Contact bookkeeping when colliders go away: a collider whose shapes were
// just rebuilt under a resting contact is destroyed, disabled or swept away
// by a scene switch before the next physics step.
#include <gmock/gmock.h>

#include <functional>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A kinematic slab (like a stroke being drawn) with a ball resting on it from the first step.
constexpr const char* kSlabAndBall = R"({"objects": [
  {"name": "Slab", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
    {"type": "PolygonCollider2D", "paths": [[[-3, -0.5], [3, -0.5], [3, 0.5], [-3, 0.5]]]}]},
  {"name": "Ball", "position": [0, 0.9], "components": [{"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Recorder", "fixed": false}]}]})";

class ContactLifetimeTest : public EngineTest {
 protected:
  std::vector<std::string> BallContacts() {
    std::vector<std::string> out;
    for (const auto& e : Recorder::events)
      if (e.starts_with("Ball:Enter") || e.starts_with("Ball:Exit")) out.push_back(e);
    return out;
  }
  // The slab's outline grows at its tip, as a stroke's does on every sample:
  // its pieces are swapped while the ball rests on it.
  void GrowSlab() {
    Object("Slab").GetComponent<PolygonCollider2D>()->SetPoints({{-3, -0.5f}, {3.2f, -0.5f}, {3.2f, 0.5f}, {-3, 0.5f}});
  }
};

TEST_F(ContactLifetimeTest, ARebuiltColliderThatGoesBeforeTheNextStepEndsItsContactsOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject& slab)> removeSlab;
  };
  const Case cases[] = {
      {"destroyed", [](GameObject& slab) { slab.scene().Destroy(slab); }},
      {"disabled", [](GameObject& slab) { slab.SetActive(false); }},
  };
  for (const Case& c : cases) {
    Recorder::events.clear();
    Load(kSlabAndBall);
    Run(5);
    ASSERT_THAT(BallContacts(), ElementsAre("Ball:Enter Slab")) << c.name;
    GrowSlab();
    Run(1);  // the rebuild alone is no exit and enter
    ASSERT_THAT(BallContacts(), ElementsAre("Ball:Enter Slab")) << c.name;
    GrowSlab();
    Recorder::events.clear();
    c.removeSlab(Object("Slab"));
    Run(40);
    EXPECT_THAT(BallContacts(), ElementsAre("Ball:Exit Slab")) << c.name;
    EXPECT_LT(Object("Ball").transform().position().y, 0.0f) << c.name << ": the ball falls through";
  }
}

TEST_F(ContactLifetimeTest, AScenePassesItsRebuiltCollidersContactsNowhere) {
  // Finger 0 drags the stroke into the ball while finger 1 taps Reload: the
  // shapes are rebuilt, then the whole scene goes, then the world steps on.
  Load(kSlabAndBall);
  Run(5);
  GrowSlab();
  Recorder::events.clear();
  Load(kSlabAndBall);  // the same level again, as a reload builds it
  EXPECT_THAT(BallContacts(), IsEmpty()) << "the leaving ball is told nothing while its scene goes";
  Run(5);
  // The new ball hears only of its own slab's contact, never an exit of the old one.
  EXPECT_THAT(BallContacts(), ElementsAre("Ball:Enter Slab"));
  // And the bookkeeping goes on working: the new slab's rebuild is no exit either.
  GrowSlab();
  Run(5);
  EXPECT_THAT(BallContacts(), ElementsAre("Ball:Enter Slab"));
}

}  // namespace
}  // namespace ideora::testing
