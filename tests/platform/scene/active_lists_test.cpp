// Frames list the active components once per change of the scene and call
// only the hooks a type has; a change made in the middle of a phase still
// counts at once for the components after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/engine_fixture.h"

namespace ideora {
namespace {

using testing::Holder;
using testing::Recorder;

// The body is empty on purpose: having the override is what sets the hook, not what it does.
class LateOnly final : public ComponentOf<LateOnly> {
 public:
  static constexpr const char* kTypeName = "LateOnly";
  void LateUpdate() override {}
};

// Hooks is a set of bits, one for each hook; a type that overrides none gives 0.
TEST(ComponentHooks, AreTheOnesTheTypeHasOfItsOwn) {
  EXPECT_EQ(Recorder().Hooks(), Component::kUpdate | Component::kLateUpdate | Component::kFixedUpdate);
  EXPECT_EQ(Holder().Hooks(), 0u);
  EXPECT_EQ(LateOnly().Hooks(), Component::kLateUpdate);
}

// Runs `act` on the object "Target" in its first Update.
class Actor final : public ComponentOf<Actor> {
 public:
  static constexpr const char* kTypeName = "Actor";
  void Update() override {
    // Without an `act` the call returns before `done` is set, so frames before the test hands one
    // over do not use up the single run.
    if (done || !act) return;
    done = true;
    act(*engine().scene().FindByPath("Target"), *engine().scene().FindByPath("Shelf"));
  }
  std::function<void(GameObject& target, GameObject& shelf)> act;
  bool done = false;
};

// Built on the first call and shared by all cases, with Actor added to the platform's and the
// tests' own components.
const ComponentRegistry& Registry() {
  static const ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterPlatformComponents(r);
    testing::RegisterTestComponents(r);
    r.Add<Actor>();
    return r;
  }();
  return registry;
}

struct MidPhase {
  const char* name;
  std::function<void(GameObject& target, GameObject& shelf)> act;
  // Whether Target's Update still runs in that same frame, once the change is made.
  bool targetUpdates;  // in the frame of the change, after the actor
};

class ChangesInAPhase : public ::testing::TestWithParam<MidPhase> {};

TEST_P(ChangesInAPhase, CountForTheComponentsAfterThem) {
  EngineRoot engine(Registry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", testing::TestProject(), 720, 1280});
  engine.log().MuteStderr(true);
  // Actor stands before Target in the file, so its Update comes first and the change falls between
  // the two. Shelf starts inactive, ready to hide whatever is put under it.
  ASSERT_TRUE(engine.scenes().LoadNowFromJson("Test", R"({"objects": [
    {"name": "Actor", "components": [{"type": "Actor"}]},
    {"name": "Shelf", "active": false},
    {"name": "Target", "components": [{"type": "Recorder", "fixed": false}]}]})"));
  // Actor has no `act` yet, so this frame changes nothing and the next one holds only the change
  // under test.
  engine.Frame(0.01f);  // everything started
  engine.scene().FindByPath("Actor")->GetComponent<Actor>()->act = GetParam().act;
  // Drops the events of the starting frame, so the count below covers one frame.
  Recorder::events.clear();
  engine.Frame(0.01f);
  // Exactly one: a Target updated twice would also count as wrong.
  const bool updated = std::count(Recorder::events.begin(), Recorder::events.end(), "Target:Update") == 1;
  EXPECT_EQ(updated, GetParam().targetUpdates);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesInAPhase,
    ::testing::Values(MidPhase{"Nothing", [](GameObject&, GameObject&) {}, true},
                      MidPhase{"Hidden", [](GameObject& t, GameObject&) { t.SetActive(false); }, false},
                      MidPhase{"PutUnderAnInactiveParent",
                               [](GameObject& t, GameObject& shelf) { t.transform().SetParent(&shelf.transform()); },
                               false},
                      MidPhase{"PutUnderAParentThenShown",
                               [](GameObject& t, GameObject& shelf) {
                                 // Target turns inactive with its new parent and active again with
                                 // it, all inside one Update, so only the state at the end may
                                 // decide.
                                 t.transform().SetParent(&shelf.transform());
                                 shelf.SetActive(true);
                               },
                               true},
                      MidPhase{"HiddenAndShownAgain",
                               [](GameObject& t, GameObject&) {
                                 // Hiding takes Target out and showing puts it back before its
                                 // turn, so it must run once, neither skipped nor doubled.
                                 t.SetActive(false);
                                 t.SetActive(true);
                               },
                               true}),
    [](const ::testing::TestParamInfo<MidPhase>& info) { return info.param.name; });

}  // namespace
}  // namespace ideora
