/*
 * Plays scripted touches and mouse events into a real Input and compares the state of each frame,
 * as short text, with tables of expected frames. Further tests cover when a script counts as
 * finished, which events it refuses, and its JSON form, both as a string and as a file. Scripts
 * are built with Add and AddDrag, or read by FromJson and LoadFile, which return nothing and fill
 * an error text when the input is bad. In every played frame, Play comes before Input::BeginFrame,
 * and the state is read after both.
 */
#include "platform/input/scripted_input_source.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/input/input_test_support.h"

namespace ideora {
namespace {

using input_test::DescribeButton;
using input_test::DescribeTouches;

// Finger, button and key keep the defaults of ScriptedEvent. Tests that need other values set them
// on the returned event before adding it.
ScriptedEvent Event(int frame, ScriptedEventKind kind, Vec2 position = {}, PositionSpace space = PositionSpace::Screen) {
  ScriptedEvent e;
  e.frame = frame;
  e.kind = kind;
  e.position = position;
  e.space = space;
  return e;
}

TEST(ScriptedInputSourceTest, PlaysLikeAPlayerFrameByFrame) {
  struct Case {
    const char* name;
    std::function<void(ScriptedInputSource&)> build;
    // The length of this list is the number of frames played, so `primary` must have at least as
    // many entries.
    std::vector<std::string> touches;  // DescribeTouches per frame
    // A finger that lifts shows as "up" here with no "down" or "held" before it, while the mouse
    // button shows all three.
    std::vector<std::string> primary;  // DescribeButton(0) per frame
  };
  using K = ScriptedEventKind;
  // The camera pans 10 pixels a frame: world (x, y) is (100x + 10 frame, 100y) on screen.
  const std::vector<Case> cases = {
      {"a world-space drag is converted when played",
       [](ScriptedInputSource& s) {
         // Each of the three points lasts 2 frames: down at 2, moves at 4 and 6, up at 2 + 3 * 2 =
         // 8, which is the frame returned. The world point is converted in the frame its event
         // plays, so (1, 0) at frame 4 lands on x = 100 + 40 = 140. In frame 3 no event plays, and
         // the touch stays at x = 20 although the camera has moved on.
         EXPECT_EQ(s.AddDrag(2, {{0, 0}, {1, 0}, {1, 1}}, 2, PositionSpace::World), 8);
       },
       {"", "", "0 Began (20,0)", "0 Stationary (20,0)", "0 Moved (140,0)", "0 Stationary (140,0)",
        "0 Moved (160,100)", "0 Stationary (160,100)", "0 Ended (180,100)", ""},
       {"", "", "", "", "", "", "", "", "up", ""}},
      {"a screen-space tap",
       [](ScriptedInputSource& s) { s.AddDrag(0, {{5, 6}}, 1, PositionSpace::Screen); },
       {"0 Began (5,6)", "0 Ended (5,6)", ""},
       {"", "up", ""}},
      {"down and up added for one frame keep their order",
       [](ScriptedInputSource& s) {
         // The up is added last but plays in frame 0, right after the down. Input still shows
         // both: Began in frame 0 and Ended in frame 1. The move belongs to frame 3, which this
         // three-frame case does not reach.
         s.Add(Event(0, K::FingerDown, {1, 1}));
         s.Add(Event(3, K::FingerMove, {9, 9}));
         s.Add(Event(0, K::FingerUp, {2, 2}));
       },
       {"0 Began (1,1)", "0 Ended (2,2)", ""},
       {"", "up", ""}},
      {"the left mouse button is touch 0",
       [](ScriptedInputSource& s) {
         // One mouse press has to show up in both tables, as touch 0 and as button 0, with the
         // same timing.
         s.Add(Event(0, K::MouseButtonDown, {5, 6}));
         s.Add(Event(1, K::MouseMove, {7, 8}));
         s.Add(Event(2, K::MouseButtonUp, {7, 8}));
       },
       {"0 Began (5,6)", "0 Moved (7,8)", "0 Ended (7,8)"},
       {"down held", "held", "up"}},
      // A world point far outside the world, or a camera that cannot place
      // it, reaches the mapping as no place on any screen.
      {"a press at no place presses nothing, and its drag and lift go nowhere",
       [](ScriptedInputSource& s) {
         // Only the press has a bad position. The move and the lift are at valid places but must
         // do nothing, because no finger is down.
         s.Add(Event(0, K::FingerDown, {std::numeric_limits<float>::infinity(), 0}));
         s.Add(Event(1, K::FingerMove, {5, 5}));
         s.Add(Event(2, K::FingerUp, {5, 5}));
       },
       {"", "", ""},
       {"", "", ""}},
      {"a move to no place is dropped and a lift there lifts where the finger was",
       [](ScriptedInputSource& s) {
         s.Add(Event(0, K::FingerDown, {1, 1}));
         s.Add(Event(1, K::FingerMove, {std::nanf(""), 3}));
         // 2e7 is finite but above 16777216, the largest screen coordinate the JSON test below
         // accepts, so it is dropped like the NaN before it.
         s.Add(Event(2, K::FingerMove, {2e7f, 3}));
         // The lift itself must not be dropped, or the finger would stay down for good. It ends at
         // (1, 1), the last valid position.
         s.Add(Event(3, K::FingerUp, {-std::numeric_limits<float>::infinity(), 3}));
       },
       {"0 Began (1,1)", "0 Stationary (1,1)", "0 Stationary (1,1)", "0 Ended (1,1)", ""},
       {"", "", "", "up", ""}},
      {"the mouse likewise: no press, and no release without its press",
       [](ScriptedInputSource& s) {
         s.Add(Event(0, K::MouseButtonDown, {std::nanf(""), 1}));
         // A valid place, but the press before it was dropped, so no "up" may appear. The second
         // press, at frame 2, shows that the button still works afterwards.
         s.Add(Event(1, K::MouseButtonUp, {4, 4}));
         s.Add(Event(2, K::MouseButtonDown, {5, 6}));
         s.Add(Event(3, K::MouseMove, {std::numeric_limits<float>::infinity(), 1}));
         s.Add(Event(4, K::MouseButtonUp, {std::nanf(""), 1}));
       },
       {"", "", "0 Began (5,6)", "0 Stationary (5,6)", "0 Ended (5,6)"},
       {"", "", "down held", "held", "up"}},
      {"a cancelled finger releases nothing",
       [](ScriptedInputSource& s) {
         s.Add(Event(0, K::FingerDown, {1, 1}));
         // Unlike a lift, a cancel must not give an "up", or a cancelled touch would act like a
         // finished click.
         s.Add(Event(1, K::FingerCancel));
       },
       {"0 Began (1,1)", "0 Canceled (1,1)", ""},
       {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedInputSource script;
    c.build(script);
    Input input;
    int cameraFrame = 0;
    // Captures `cameraFrame` by reference, so every conversion uses the camera of the frame being
    // played. The frame must therefore be set before Play is called.
    const WorldToScreen worldToScreen = [&](Vec2 w) {
      return Vec2{100 * w.x + 10 * static_cast<float>(cameraFrame), 100 * w.y};
    };
    for (int frame = 0; frame < static_cast<int>(c.touches.size()); ++frame) {
      cameraFrame = frame;
      // Play hands the events of this frame to Input, and BeginFrame turns them into the state
      // checked below. In the opposite order, everything would show one frame late.
      script.Play(frame, input, worldToScreen);
      input.BeginFrame();
      EXPECT_EQ(DescribeTouches(input), c.touches[static_cast<std::size_t>(frame)]) << "frame " << frame;
      EXPECT_EQ(DescribeButton(input, 0), c.primary[static_cast<std::size_t>(frame)]) << "frame " << frame;
    }
  }
}

TEST(ScriptedInputSourceTest, FinishedAfterTheLastEventsFrame) {
  ScriptedInputSource script;
  // An empty script has nothing to wait for and is finished from the start.
  EXPECT_TRUE(script.finished(0));
  // Two points of 4 frames each from frame 3 put the up at 3 + 2 * 4 = 11: not finished at 10,
  // finished at 11. Nothing is played here, so the answer depends on the frame number alone.
  const int upFrame = script.AddDrag(3, {{0, 0}, {1, 1}}, 4, PositionSpace::Screen);
  EXPECT_FALSE(script.finished(upFrame - 1));
  EXPECT_TRUE(script.finished(upFrame));
}

TEST(ScriptedInputSourceTest, RefusesEventsItCouldNeverPlay) {
  ScriptedInputSource script;
  EXPECT_THROW(script.Add(Event(-1, ScriptedEventKind::FingerDown)), std::invalid_argument);
  // A drag needs at least one point and at least one frame per point.
  EXPECT_THROW(script.AddDrag(0, {}, 1, PositionSpace::Screen), std::invalid_argument);
  EXPECT_THROW(script.AddDrag(0, {{1, 1}}, 0, PositionSpace::Screen), std::invalid_argument);
  // A refused drag must leave nothing behind, since a down without its up would hold the finger
  // for the rest of the script.
  EXPECT_TRUE(script.events().empty());
}

TEST(ScriptedInputSourceTest, JsonRoundTripKeepsEveryEventExactly) {
  ScriptedInputSource script;
  // Values such as 0.1f and 12345.678f have no exact binary form, so the text needs enough digits
  // to give back the same float. The comparison at the end allows no tolerance.
  script.AddDrag(1, {{0.1f, -2.7f}, {1e-3f, 12345.678f}}, 3, PositionSpace::World, 2);
  ScriptedEvent cancel = Event(2, ScriptedEventKind::FingerCancel);
  cancel.finger = 5;
  // Frame 2 falls between the drag's down at 1 and its move at 4, so the round trip also covers an
  // event added out of order.
  script.Add(cancel);
  script.Add(Event(4, ScriptedEventKind::MouseMove, {360.5f, 640.25f}));
  ScriptedEvent press = Event(4, ScriptedEventKind::MouseButtonDown, {1, 2});
  press.button = 1;
  script.Add(press);
  ScriptedEvent release = Event(5, ScriptedEventKind::MouseButtonUp, {3, 4}, PositionSpace::World);
  release.button = 1;
  script.Add(release);
  for (auto [kind, key] : {std::pair{ScriptedEventKind::KeyDown, Key::D}, std::pair{ScriptedEventKind::KeyUp, Key::Escape}}) {
    ScriptedEvent e = Event(9, kind);
    e.key = key;
    script.Add(e);
  }

  std::string error;
  const auto read = ScriptedInputSource::FromJson(script.ToJson(), error);
  ASSERT_TRUE(read) << error << "\n" << script.ToJson();
  EXPECT_EQ(read->events(), script.events()) << script.ToJson();
}

TEST(ScriptedInputSourceTest, JsonErrorsNameTheEventAndTheProblem) {
  const struct {
    const char* json;
    // Only a part of the error, searched for with find, so the wording around it may change.
    const char* message;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"([])", "expected { \"events\""},
      {R"({"events": [], "extra": 1})", "nothing else"},
      {R"({"events": [3]})", "event 0: not an object"},
      {R"({"events": [{"frame": 0, "kind": "fingerDown", "position": [0, 0]}, {"frame": 1, "kind": "swipe"}]})",
       "event 1: unknown kind 'swipe'"},
      {R"({"events": [{"frame": 0, "kind": "fingerDown", "key": "d", "position": [0, 0]}]})",
       "event 0: unknown key 'key' for kind 'fingerDown'"},
      {R"({"events": [{"frame": -1, "kind": "keyDown", "key": "d"}]})", "event 0: needs \"frame\""},
      {R"({"events": [{"frame": 1.5, "kind": "keyDown", "key": "d"}]})", "event 0: needs \"frame\""},
      {R"({"events": [{"kind": "keyDown", "key": "d"}]})", "event 0: needs \"frame\""},
      {R"({"events": [{"frame": 0, "kind": "keyDown", "key": "f13"}]})", "event 0: unknown key name 'f13'"},
      {R"({"events": [{"frame": 0, "kind": "keyUp"}]})", "event 0: needs \"key\""},
      {R"({"events": [{"frame": 0, "kind": "fingerMove", "position": [1]}]})", "event 0: needs \"position\""},
      {R"({"events": [{"frame": 0, "kind": "mouseMove"}]})", "event 0: needs \"position\""},
      {R"({"events": [{"frame": 0, "kind": "mouseMove", "position": [1, 2], "space": "camera"}]})",
       "event 0: \"space\" must be"},
      {R"({"events": [{"frame": 0, "kind": "mouseButtonUp", "button": 5, "position": [1, 2]}]})",
       "event 0: \"button\" must be 0 to 4"},
      {R"({"events": [{"frame": 0, "kind": "fingerUp", "finger": "one", "position": [1, 2]}]})",
       "event 0: \"finger\" must be"},
      {R"({"events": [{"frame": 36001, "kind": "keyDown", "key": "d"}]})",
       "event 0: needs \"frame\" as a whole number from 0 to 36000"},
      {R"({"events": [{"frame": 2147483647, "kind": "keyDown", "key": "d"}]})", "event 0: needs \"frame\""},
      // Numbers that parse but are no place: a world point of 1e37 reached
      // the physics as infinity.
      {R"({"events": [{"frame": 0, "kind": "fingerDown", "position": [1e37, 0], "space": "world"}]})",
       "event 0: \"position\" lies outside the world"},
      {R"({"events": [{"frame": 0, "kind": "fingerMove", "position": [0, -1e38], "space": "world"}]})",
       "event 0: \"position\" lies outside the world"},
      {R"({"events": [{"frame": 0, "kind": "mouseMove", "position": [100000.5, 0], "space": "world"}]})",
       "event 0: \"position\" lies outside the world"},
      {R"({"events": [{"frame": 0, "kind": "mouseButtonDown", "position": [0, 3e7]}]})",
       "event 0: \"position\" lies off any screen"},
      {R"({"events": [{"frame": 0, "kind": "fingerUp", "position": [-1e38, 0], "space": "screen"}]})",
       "event 0: \"position\" lies off any screen"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The numeric cases sit just past a limit or far beyond it: frame 36001 against 36000, and
    // 100000.5 against 100000 for world positions. Screen positions have a wider limit, so the
    // same number can be valid in one space and refused in the other.
    EXPECT_FALSE(ScriptedInputSource::FromJson(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\ngave: " << error;
  }
}

TEST(ScriptedInputSourceTest, JsonTakesPositionsAndFramesToTheirLimits) {
  std::string error;
  // The limits themselves are still valid, in both signs: 100000 in world space, 16777216 on
  // screen and frame 36000. The second event names no space and is measured as a screen position.
  const auto read = ScriptedInputSource::FromJson(
      R"({"events": [{"frame": 0, "kind": "fingerDown", "position": [-100000, 100000], "space": "world"},
                     {"frame": 36000, "kind": "fingerUp", "position": [16777216, -16777216]}]})",
      error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events().size(), 2u);
}

TEST(ScriptedInputSourceTest, JsonErrorsCutTheInputTheyQuote) {
  // 1 << 20 is 1048576, the byte count the error must give in place of the full text. The three
  // inputs put the long string where a kind, a key name and a field name are quoted.
  const std::string huge(1 << 20, 'k');
  for (const std::string& json : {
           R"({"events": [{"frame": 0, "kind": ")" + huge + R"("}]})",
           R"({"events": [{"frame": 0, "kind": "keyDown", "key": ")" + huge + R"("}]})",
           R"({"events": [{"frame": 0, "kind": "keyDown", "key": "d", ")" + huge + R"(": 1}]})",
       }) {
    std::string error;
    EXPECT_FALSE(ScriptedInputSource::FromJson(json, error));
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
    EXPECT_NE(error.find("(1048576 bytes)"), std::string::npos) << error.substr(0, 300);
  }
}

TEST(ScriptedInputSourceTest, JsonDefaultsFingerButtonAndSpace) {
  std::string error;
  const auto read = ScriptedInputSource::FromJson(
      R"({"events": [{"frame": 2, "kind": "mouseButtonDown", "position": [1, 2]},
                     {"frame": 0, "kind": "fingerDown", "position": [3, 4]}]})",
      error);
  ASSERT_TRUE(read) << error;
  // The file lists frame 2 first, but the events come back ordered by frame. Values left out of
  // the JSON must equal the defaults that Event() leaves in place.
  EXPECT_EQ(read->events(), (std::vector<ScriptedEvent>{Event(0, ScriptedEventKind::FingerDown, {3, 4}),
                                                        Event(2, ScriptedEventKind::MouseButtonDown, {1, 2})}));
}

TEST(ScriptedInputSourceTest, LoadFileReadsAScriptAndNamesTheFileInErrors) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ideora_script_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ScriptedInputSource written;
  written.AddDrag(0, {{1, 2}, {3, 4}}, 2, PositionSpace::World);
  const std::string good = (folder / "good.json").string(), bad = (folder / "bad.json").string();
  // The unnamed stream closes at the end of the statement, so the whole text is in the file before
  // LoadFile opens it.
  std::ofstream(good) << written.ToJson();
  std::ofstream(bad) << R"({"events": [{"frame": 0, "kind": "tap"}]})";

  std::string error;
  const auto read = ScriptedInputSource::LoadFile(good, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->events(), written.events());
  EXPECT_FALSE(ScriptedInputSource::LoadFile(bad, error));
  // The same string is passed to each load, so the exact comparison also shows that a new error
  // replaces the old text and is not appended to it.
  EXPECT_EQ(error, bad + ": event 0: unknown kind 'tap'");
  const std::string missing = (folder / "missing.json").string();
  EXPECT_FALSE(ScriptedInputSource::LoadFile(missing, error));
  EXPECT_EQ(error, missing + ": cannot be read (No such file or directory)");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ideora
