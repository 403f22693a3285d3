// A collider that becomes a trigger, or solid again, under an open contact:
// the contact ends once as what it began as, and begins afresh as the other
// kind while the shapes still touch. Box2D itself keeps such a contact going
// unchanged, so a goal that counted a collision would never hear it end.
#include <gmock/gmock.h>

#include <functional>

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace ideora::testing {
namespace {

using ::testing::ElementsAreArray;

// A static slab with a ball resting on it, and a ball held inside a trigger zone.
constexpr const char* kScene = R"({"objects": [
  {"name": "Slab", "components": [{"type": "BoxCollider2D", "size": [6, 1]}, {"type": "Recorder", "fixed": false}]},
  {"name": "Ball", "position": [0, 0.99], "components": [{"type": "Rigidbody2D"},
    {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Recorder", "fixed": false}]},
  {"name": "Zone", "position": [20, 0], "components": [{"type": "BoxCollider2D", "size": [3, 3], "isTrigger": true}]},
  {"name": "Floater", "position": [20, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
    {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Recorder", "fixed": false}]}]})";

struct Bodies {
  GameObject &slab, &ball, &zone, &floater;
};

void MakeTrigger(GameObject& o, bool trigger) { o.GetComponent<Collider2D>()->SetTrigger(trigger); }

class TriggerSwitchTest : public EngineTest {
 protected:
  Bodies Scene() { return {Object("Slab"), Object("Ball"), Object("Zone"), Object("Floater")}; }
  std::vector<std::string> ContactsOf(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : Recorder::events)
      if (e.starts_with(name + ":") && (e.find("Enter") != std::string::npos || e.find("Exit") != std::string::npos))
        out.push_back(e);
    return out;
  }
};

TEST_F(TriggerSwitchTest, AContactEndsOnceAsWhatItBeganAsAndBeginsAfreshAsTheOtherKind) {
  struct Case {
    const char* name;
    const char* receiver;
    std::function<void(Bodies)> change;
    std::vector<std::string> afterOneStep;  // what the receiver hears in the step after the change
    std::vector<std::string> later;         // and in the second that follows
  };
  const Case cases[] = {
      {"the slab becomes a trigger", "Ball", [](Bodies b) { MakeTrigger(b.slab, true); },
       {"Ball:Exit Slab", "Ball:TriggerEnter Slab"}, {"Ball:TriggerExit Slab"}},
      {"the ball becomes a trigger", "Ball", [](Bodies b) { MakeTrigger(b.ball, true); },
       {"Ball:Exit Slab", "Ball:TriggerEnter Slab"}, {"Ball:TriggerExit Slab"}},
      {"the slab becomes a trigger and goes before the next step", "Ball",
       [](Bodies b) {
         MakeTrigger(b.slab, true);
         b.slab.SetActive(false);
       },
       {"Ball:Exit Slab"}, {}},
      {"the slab becomes a trigger and solid again before the next step", "Ball",
       [](Bodies b) {
         MakeTrigger(b.slab, true);
         MakeTrigger(b.slab, false);
       },
       {"Ball:Exit Slab", "Ball:Enter Slab"}, {}},
      {"the ball becomes a trigger and goes before the next step", "Slab",
       [](Bodies b) {
         MakeTrigger(b.ball, true);
         b.ball.SetActive(false);
       },
       {"Slab:Exit Ball"}, {}},
      {"the zone becomes solid", "Floater", [](Bodies b) { MakeTrigger(b.zone, false); },
       {"Floater:TriggerExit Zone", "Floater:Enter Zone"}, {}},
      // A pair that stays a trigger pair goes on untold.
      {"the floater becomes a trigger inside the zone", "Floater",
       [](Bodies b) { MakeTrigger(b.floater, true); }, {}, {}},
  };
  for (const Case& c : cases) {
    Recorder::events.clear();
    Load(kScene);
    Run(5);
    ASSERT_THAT(ContactsOf("Ball"), ElementsAreArray({"Ball:Enter Slab"})) << c.name;
    ASSERT_THAT(ContactsOf("Floater"), ElementsAreArray({"Floater:TriggerEnter Zone"})) << c.name;
    Recorder::events.clear();
    c.change(Scene());
    Run(1);
    EXPECT_THAT(ContactsOf(c.receiver), ElementsAreArray(c.afterOneStep)) << c.name;
    Recorder::events.clear();
    Run(50);
    EXPECT_THAT(ContactsOf(c.receiver), ElementsAreArray(c.later)) << c.name;
  }
}

}  // namespace
}  // namespace ideora::testing
