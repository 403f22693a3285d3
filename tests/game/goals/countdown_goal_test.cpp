// Countdown goal detectors: a count that holds on its goal value at three
// samples, one second apart, solves the level.
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "game/goals/countdown_goal.h"
#include "game/screens/settings_popup.h"
#include "game/state/settings.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics2d.h"
#include "platform/ui/image.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

using ::testing::ElementsAreArray;

// None leaves the detector's Msg_CountDown unset. The panel object is still in the scene then, so
// it can be observed and must stay hidden.
enum class Panel { WithImage, WithoutImage, None };

// Something observable changed, `at` hundredths of a second after the script began.
struct Event {
  int at;
  std::string what;
  // Equality lets the matcher compare whole timelines, and the printer below shows a mismatch as,
  // say, 40:hidden.
  friend bool operator==(const Event&, const Event&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.at << ":" << e.what; }
};

using MakeGoal = std::function<CountdownGoal*(GameObject&)>;

// Hides the detector's type behind one signature, so a single table can mix different detectors.
// Nothing is created until the factory is called on an object of a loaded scene.
template <class T>
MakeGoal Make() {
  return [](GameObject& o) { return o.AddComponent<T>(); };
}
// The goal value is set on the component itself, not on the count of the same name in Settings,
// and it is in place before Build runs the first frame.
MakeGoal MakeCheckCompletedCount(int target) {
  return [target](GameObject& o) {
    auto* goal = o.AddComponent<CheckCompletedCount>();
    goal->TargetCounts = target;
    return goal;
  };
}

// Build makes a fresh scene with one detector, Play feeds it arrivals and departures, and Observe
// turns each change of flags or panel into an Event. The last observed state lives in the fixture
// and Build does not reset it, so a test that builds more than once must do so itself.
class CountdownGoalTest : public EngineTest {
 protected:
  // Must stay declared before dataDir, which is built from its path and, as members are destroyed
  // in reverse order, ends first.
  TempDir data;
  DataDirOverride dataDir{data.path()};

  // The detector on a box, a hidden panel, and bodies far apart (no contacts of their own).
  void Build(const MakeGoal& make, Panel panel) {
    const std::string image = panel == Panel::WithImage ? R"(, {"type": "Image"})" : "";
    Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]},
      {"name": "Panel", "active": false, "components": [{"type": "SettingsPopup"})" + image + R"(]},
      {"name": "Goal", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},)" +
         Body("Ball1", "Target", 10) + "," + Body("Ball2", "Target", 20) + "," + Body("Ball3", "Target", 30) + "," +
         Body("Rock", "", 40) + "," + Body("Drawing1", "", 50) + "," + Body("Drawing2", "", 60) + "]}");
    // Attached after loading, since the object has to exist, and configured before the first frame
    // below runs.
    goal = make(Object("Goal"));
    if (panel != Panel::None) goal->Msg_CountDown = Object("Panel").GetComponent<SettingsPopup>();
    // The three digits get distinct names so that Observe can tell from the panel's sprite which
    // one is showing.
    goal->CountDown3.name = "Digit3";
    goal->CountDown2.name = "Digit2";
    goal->CountDown1.name = "Digit1";
    // The game state outlives scenes: clear what a level switch clears, but
    // leave a stale count, which the detector's Start must reset.
    Settings::control->isCountDown = Settings::control->isLevelCompleted = false;
    Settings::control->TargetCounts = 7;
    // Spends one frame on start-up before any script. Play reads its start time afterwards, so
    // this frame does not shift the timeline.
    Run(1);
  }
  // An empty tag leaves the key out altogether. The bodies have no Rigidbody2D and stay where they
  // are put, so arrivals come from Notify and not from movement.
  static std::string Body(const std::string& name, const std::string& tag, int x) {
    const std::string tagKey = tag.empty() ? "" : R"("tag": ")" + tag + R"(", )";
    return R"({"name": ")" + name + R"(", )" + tagKey + R"("position": [)" + std::to_string(x) +
           R"(, 0], "components": [{"type": "CircleCollider2D", "radius": 0.3}]})";
  }

  // Every arrival (+Name@t) and departure (-Name@t), t in hundredths of a
  // second, is reported both as a contact and as a trigger overlap: each
  // member must hear only its own kind. Frames of 0.02 s run until `until`.
  std::vector<Event> Play(const std::string& script, int until) {
    struct Step {
      int at;
      bool arrives;
      std::string name;
    };
    // Steps must be written in order of time, because delivery stops at the first one that is not
    // yet due.
    std::vector<Step> steps;
    std::istringstream in(script);
    for (std::string token; in >> token;) {
      const auto atSign = token.find('@');
      // For "+Ball1@320" the @ is at index 6, so the name is the 5 characters after the sign and
      // the time is 320.
      steps.push_back({std::stoi(token.substr(atSign + 1)), token[0] == '+', token.substr(1, atSign - 1)});
    }
    engine.log().StartCapture();
    const double start = engine.time().time;
    size_t next = 0;
    // The loop includes `until` itself, so an event due exactly then is still recorded; with 0 it
    // makes one pass and runs one frame.
    for (int now = 0; now <= until;) {
      // Due steps are delivered before the state is observed, so a countdown they start is
      // recorded at the same time: +Ball1@0 gives 0:running.
      for (; next < steps.size() && steps[next].at <= now; ++next) Notify(steps[next].arrives, steps[next].name);
      Observe(now);
      Run(1);
      // Read back from the engine clock instead of adding 2 a frame. Rounding matters: a time just
      // under 0.02 s would truncate to 1 and miss the expected hundredth.
      now = static_cast<int>(std::lround((engine.time().time - start) * 100));
    }
    return events;
  }
  // Calls the handlers through the base class, so the detector answers just those it overrides.
  // One that heard both kinds would count a body twice, and CountOne would then log 1 and 2 for a
  // single arrival.
  void Notify(bool arrives, const std::string& name) {
    GameObject& body = Object(name);
    Collider2D* collider = body.GetComponent<Collider2D>();
    const Collision2D contact{&body, collider, Object("Goal").GetComponent<Collider2D>(), nullptr};
    Component& c = *goal;
    if (arrives) {
      c.OnCollisionEnter2D(contact);
      c.OnTriggerEnter2D(*collider);
    } else {
      c.OnCollisionExit2D(contact);
      c.OnTriggerExit2D(*collider);
    }
  }
  // Records changes only, in a fixed order within a frame: running flag, panel, solved flag.
  // Expected lists must keep that order, as in 0:running before 0:Digit3. A closed panel reads as
  // hidden whatever sprite it holds.
  void Observe(int now) {
    const Settings& s = *Settings::control;
    if (s.isCountDown != running) events.push_back({now, (running = s.isCountDown) ? "running" : "stopped"});
    GameObject& panel = Object("Panel");
    const Image* image = panel.GetComponent<Image>();
    const std::string shown = !panel.activeSelf() ? "hidden" : image ? image->sprite() : "shown";
    if (shown != panelState) events.push_back({now, panelState = shown});
    if (s.isLevelCompleted != solved) events.push_back({now, (solved = s.isLevelCompleted) ? "solved" : "unsolved"});
  }
  // Keeps the captured texts made up solely of digits and minus signs, which are the logged
  // counts, and drops all other messages. It reads the capture that Play started, so Play has to
  // run first.
  std::vector<std::string> CountLog() {
    std::vector<std::string> out;
    for (const auto& t : engine.log().CapturedTexts())
      if (!t.empty() && t.find_first_not_of("-0123456789") == std::string::npos) out.push_back(t);
    return out;
  }

  // Belongs to the Goal object of the current scene, so it has to be set again after each load.
  CountdownGoal* goal = nullptr;
  std::vector<Event> events;
  // These starting values match what Build sets up, flags off and panel closed, so the first look
  // at an idle scene records nothing.
  bool running = false;
  bool solved = false;
  std::string panelState = "hidden";
};

// Each digit shows for 0.4 s at the start of its second, and the count is sampled at 100, 200 and
// 300. Solving leaves the countdown flag on, which is why no "stopped" comes before "solved".
const std::vector<Event> kSolvedFromZero = {{0, "running"}, {0, "Digit3"},   {40, "hidden"}, {100, "Digit2"},
                                            {140, "hidden"}, {200, "Digit1"}, {240, "hidden"}, {300, "solved"}};

// A countdown's times are relative to the arrival or departure that starts it. In the CountTwo
// case it starts at 10, and the sample at 110 finds three bodies and stops it. The departure at
// 120 brings the count back to two and starts a new run, solved at 420. The logs show arrivals
// alone: departures change the count without logging it.
TEST_F(CountdownGoalTest, TimelinesOfTheMembers) {
  struct Case {
    const char* name;
    MakeGoal make;
    Panel panel;
    const char* script;
    int until;
    std::vector<Event> expected;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"one body stays; later arrivals and departures change nothing", Make<CountOne>(), Panel::WithImage,
       "+Ball1@0 -Ball1@320 +Ball2@330 +Ball3@340", 400, kSolvedFromZero, {"1"}},
      {"the body leaves at 0.5 s: the 1 s sample stops it, panel hidden", Make<CountOne>(), Panel::WithImage,
       "+Ball1@0 -Ball1@50", 400, {{0, "running"}, {0, "Digit3"}, {40, "hidden"}, {100, "stopped"}}, {"1"}},
      {"leaves at 0.5 s and is back at 0.8 s: no restart", Make<CountOne>(), Panel::WithImage,
       "+Ball1@0 -Ball1@50 +Ball1@80", 400, kSolvedFromZero, {"1", "1"}},
      {"no panel: waits and samples all the same", Make<CountOne>(), Panel::None, "+Ball1@0", 400,
       {{0, "running"}, {300, "solved"}}, {"1"}},
      {"a panel without an image still opens and closes", Make<CountOne>(), Panel::WithoutImage,
       "+Ball1@0 -Ball1@150", 400,
       {{0, "running"}, {0, "shown"}, {40, "hidden"}, {100, "shown"}, {140, "hidden"}, {200, "stopped"}}, {"1"}},
      {"an untagged body neither counts nor starts", Make<CountOne>(), Panel::WithImage, "+Rock@0", 100, {}, {}},
      {"a third body spoils the sample; its departure starts afresh", Make<CountTwo>(), Panel::WithImage,
       "+Ball1@0 +Ball2@10 +Ball3@50 -Ball3@120", 500,
       {{10, "running"}, {10, "Digit3"}, {50, "hidden"}, {110, "stopped"}, {120, "running"}, {120, "Digit3"},
        {160, "hidden"}, {220, "Digit2"}, {260, "hidden"}, {320, "Digit1"}, {360, "hidden"}, {420, "solved"}},
       {"1", "2", "3"}},
      {"the last body lifted off starts it", Make<LiftObject>(), Panel::WithImage, "+Ball1@0 +Ball2@0 -Ball1@20 -Ball2@40",
       400,
       {{40, "running"}, {40, "Digit3"}, {80, "hidden"}, {140, "Digit2"}, {180, "hidden"}, {240, "Digit1"},
        {280, "hidden"}, {340, "solved"}},
       {"1", "2"}},
      {"a body that does not count compares the count at 0", Make<LiftObject>(), Panel::WithImage, "+Drawing1@0", 300,
       kSolvedFromZero, {}},
      {"authored goal of 3: counts logged, starts on the third", MakeCheckCompletedCount(3), Panel::WithImage,
       "+Ball1@0 +Ball2@10 +Ball3@20", 60, {{20, "running"}, {20, "Digit3"}, {60, "hidden"}}, {"1", "2", "3"}},
      {"any single body, unlogged; a second one at the sample stops it", Make<AnythingTouch>(), Panel::WithImage,
       "+Rock@0 +Ball1@90", 200, {{0, "running"}, {0, "Digit3"}, {40, "hidden"}, {100, "stopped"}}, {}},
      {"only drawn bodies in the area count", Make<Trigger_AnythingTouch>(), Panel::WithImage,
       "+Ball1@0 +Drawing1@20 -Ball1@50", 400,
       {{20, "running"}, {20, "Digit3"}, {60, "hidden"}, {120, "Digit2"}, {160, "hidden"}, {220, "Digit1"},
        {260, "hidden"}, {320, "solved"}},
       {}},
      {"a second drawn body spoils the sample", Make<Trigger_AnythingTouch>(), Panel::WithImage,
       "+Drawing1@0 +Drawing2@60", 200, {{0, "running"}, {0, "Digit3"}, {40, "hidden"}, {100, "stopped"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, and a case may end mid-countdown or solved. Without this reset,
    // the next one would open with false events such as "stopped" or "hidden".
    events.clear();
    running = solved = false;
    panelState = "hidden";
    Build(c.make, c.panel);
    EXPECT_THAT(Play(c.script, c.until), ElementsAreArray(c.expected));
    EXPECT_THAT(CountLog(), ElementsAreArray(c.log));
  }
}

// While the level is solved an arrival is not counted, so the count stays at 0, yet the later
// departure still takes one off. The resulting -1 is not the goal of 1, so no countdown starts.
TEST_F(CountdownGoalTest, AContactAddedWhileSolvedIsStillSubtractedLater) {
  Build(Make<CountOne>(), Panel::WithImage);
  // Set after Build, which clears this flag and whose first frame brings the stale count back to
  // 0.
  Settings::control->isLevelCompleted = true;  // solved by another goal
  Play("+Ball1@0", 0);
  EXPECT_EQ(Settings::control->TargetCounts, 0);
  Settings::control->isLevelCompleted = false;
  Play("-Ball1@0", 0);
  EXPECT_EQ(Settings::control->TargetCounts, -1);
  EXPECT_FALSE(Settings::control->isCountDown);
}

// The one test here where physics itself reports the contact instead of Notify. It skips Build, so
// the detector works without a panel.
TEST_F(CountdownGoalTest, ARealBodyRestingOnTheObjectSolvesTheLevel) {
  Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Goal", "components": [{"type": "BoxCollider2D", "size": [4, 1]}]},
    {"name": "Ball", "tag": "Target", "position": [0, 2],
     "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})");
  Object("Goal").AddComponent<CountOne>();
  // At 0.02 s a frame this is 2 s: the countdown is running, but fewer than its 3 s have passed
  // since the landing.
  Run(100);  // lands within the first second
  EXPECT_TRUE(Settings::control->isCountDown);
  EXPECT_FALSE(Settings::control->isLevelCompleted);
  // Another 3 s brings the total to 5 s, beyond the latest possible finish of 1 s to land plus 3 s
  // to count.
  Run(150);
  EXPECT_TRUE(Settings::control->isLevelCompleted);
}

}  // namespace
}  // namespace ideora::testing
