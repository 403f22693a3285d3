/*
 * Checks how Input turns events that arrive at any time into a state that holds for one whole
 * frame. The tests feed events, call BeginFrame, and compare the state with a short text for that
 * frame. The rule behind most of the tables is that no change may be lost: when a finger or button
 * goes down and up between two frames, the release waits for the next BeginFrame.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/input/input_test_support.h"

namespace ideora {
namespace {

using input_test::DescribeButton;
using input_test::DescribeTouches;

// One event for a finger. Cancel carries no position of its own, so `position` is unused for it.
struct FingerOp {
  enum Kind { Down, Move, Up, Cancel } kind;
  int finger;
  Vec2 position{};
};

// Entry i of `frames` is fed before the BeginFrame whose result is compared with entry i of
// `expected`.
struct PhaseCase {
  const char* name;
  std::vector<std::vector<FingerOp>> frames;  // what arrives before each frame
  std::vector<std::string> expected;          // DescribeTouches after each BeginFrame
};

void Feed(Input& input, const FingerOp& op) {
  switch (op.kind) {
    case FingerOp::Down: input.FingerDown(op.finger, op.position); break;
    case FingerOp::Move: input.FingerMove(op.finger, op.position); break;
    case FingerOp::Up: input.FingerUp(op.finger, op.position); break;
    case FingerOp::Cancel: input.FingerCancel(op.finger); break;
  }
}

// The rows cover the phase rules one by one. In "down, up, down of one finger in one frame" all
// three events arrive before frame 0, yet they show as Began at (1,1), Ended at (2,2) and Began at
// (3,3) in frames 0, 1 and 2. Moved or Stationary depends on the position at the end of the frame
// compared with the frame before, so going to (2,2) and back to (1,1) is Stationary.
TEST(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  using F = FingerOp;
  const std::vector<PhaseCase> cases = {
      {"down", {{{F::Down, 0, {1, 2}}}}, {"0 Began (1,2)"}},
      {"down and move in one frame is still Began",
       {{{F::Down, 0, {1, 2}}, {F::Move, 0, {3, 4}}}},
       {"0 Began (3,4)"}},
      {"move, then still",
       {{{F::Down, 0, {1, 1}}}, {{F::Move, 0, {5, 5}}}, {}},
       {"0 Began (1,1)", "0 Moved (5,5)", "0 Stationary (5,5)"}},
      {"moving away and back within a frame is still",
       {{{F::Down, 0, {1, 1}}}, {{F::Move, 0, {2, 2}}, {F::Move, 0, {1, 1}}}},
       {"0 Began (1,1)", "0 Stationary (1,1)"}},
      {"up ends at the up position, gone the frame after",
       {{{F::Down, 0, {1, 1}}}, {{F::Move, 0, {2, 2}}, {F::Up, 0, {3, 3}}}, {}},
       {"0 Began (1,1)", "0 Ended (3,3)", ""}},
      {"down and up in one frame: Began, then Ended",
       {{{F::Down, 0, {1, 1}}, {F::Up, 0, {2, 2}}}, {}, {}},
       {"0 Began (1,1)", "0 Ended (2,2)", ""}},
      {"down, up, down of one finger in one frame",
       {{{F::Down, 0, {1, 1}}, {F::Up, 0, {2, 2}}, {F::Down, 0, {3, 3}}}, {}, {}},
       {"0 Began (1,1)", "0 Ended (2,2)", "0 Began (3,3)"}},
      {"cancel keeps the position, gone the frame after",
       {{{F::Down, 0, {1, 1}}}, {{F::Cancel, 0}}, {}},
       {"0 Began (1,1)", "0 Canceled (1,1)", ""}},
      {"two fingers, the first lifts: index 0 passes to the other",
       {{{F::Down, 4, {1, 1}}}, {{F::Down, 2, {5, 5}}}, {{F::Up, 4, {1, 1}}}, {}},
       {"4 Began (1,1)", "4 Stationary (1,1); 2 Began (5,5)", "4 Ended (1,1); 2 Stationary (5,5)",
        "2 Stationary (5,5)"}},
      {"a finger that waits for the next frame does not hold up another",
       {{{F::Down, 0, {1, 1}}, {F::Up, 0, {1, 1}}, {F::Down, 1, {2, 2}}}, {}},
       {"0 Began (1,1); 1 Began (2,2)", "0 Ended (1,1); 1 Stationary (2,2)"}},
      {"a repeated down moves the same touch",
       {{{F::Down, 0, {1, 1}}}, {{F::Down, 0, {2, 2}}}},
       {"0 Began (1,1)", "0 Moved (2,2)"}},
      {"moves and ups of a finger never down are ignored",
       {{{F::Move, 7, {1, 1}}, {F::Up, 7, {1, 1}}, {F::Cancel, 7}}},
       {""}},
  };
  for (const PhaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    // The number of expected texts sets how many frames run. A row may leave out trailing entries
    // of `frames`; those frames then get no events.
    for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
      if (frame < c.frames.size()) {
        for (const FingerOp& op : c.frames[frame]) Feed(input, op);
      }
      // Events become visible only here, so the feeding has to come first.
      input.BeginFrame();
      EXPECT_EQ(DescribeTouches(input), c.expected[frame]) << "frame " << frame;
    }
  }
}

// The argument is an index into this frame's list, not a finger id. With one touch only index 0 is
// valid, and a negative index must throw as well.
TEST(InputTest, GetTouchOutsideTheListThrows) {
  Input input;
  input.FingerDown(0, {1, 1});
  input.BeginFrame();
  EXPECT_NO_THROW(input.GetTouch(0));
  EXPECT_THROW(input.GetTouch(1), std::out_of_range);
  EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

// Mouse buttons and keys share their frame rules; each case runs on each.
struct SwitchChannel {
  const char* name;
  // The position given to the mouse buttons is a dummy, as only the state of the switch is
  // described.
  std::function<void(Input&, bool down)> feed;
  std::function<std::string(const Input&)> describe;
};

// A switch shows at most one change per frame, and further changes queue up. Two clicks in one
// frame are four changes: down in frame 0, up in frame 1, down in frame 2, up in frame 3, and
// nothing in frame 4. The frame that shows a press also reports the switch as held; the frame that
// shows a release does not.
TEST(InputTest, PressesAndReleasesAreEachSeenForOneFrame) {
  const std::vector<SwitchChannel> channels = {
      {"primary button", [](Input& in, bool down) { in.MouseButton(0, down, {}); },
       [](const Input& in) { return DescribeButton(in, 0); }},
      {"middle button", [](Input& in, bool down) { in.MouseButton(2, down, {}); },
       [](const Input& in) { return DescribeButton(in, 2); }},
      {"key D", [](Input& in, bool down) { in.KeyEvent(Key::D, down); },
       [](const Input& in) { return input_test::DescribeKey(in, Key::D); }},
  };
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> frames;  // true = press, false = release
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"press, hold, release", {{true}, {}, {false}, {}}, {"down held", "held", "up", ""}},
      {"press and release in one frame", {{true, false}, {}, {}}, {"down held", "up", ""}},
      {"release and press in one frame", {{true}, {false, true}, {}, {}}, {"down held", "up", "down held", "held"}},
      {"two clicks in one frame", {{true, false, true, false}, {}, {}, {}, {}},
       {"down held", "up", "down held", "up", ""}},
  };
  for (const SwitchChannel& channel : channels) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(channel.name) + ": " + c.name);
      // A fresh Input for each pair of channel and row, so no queued change carries over.
      Input input;
      for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
        if (frame < c.frames.size()) {
          for (bool down : c.frames[frame]) channel.feed(input, down);
        }
        input.BeginFrame();
        EXPECT_EQ(channel.describe(input), c.expected[frame]) << "frame " << frame;
      }
    }
  }
}

// Guards against a change to one button or key being reported for its neighbours.
TEST(InputTest, OnlyTheSwitchThatChangedIsAffected) {
  Input input;
  input.MouseButton(1, true, {});
  input.KeyEvent(Key::R, true);
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButton(2));
  EXPECT_TRUE(input.GetKeyDown(Key::R));
  EXPECT_FALSE(input.GetKey(Key::D));
  EXPECT_FALSE(input.GetKey(Key::Escape));
}

// The press at (2,2) shows in the first frame, so the release at (3,3) has to wait. The pointer
// does not wait with it: it is at (4,4) already in the first frame and must stay there when the
// release is played in the second.
TEST(InputTest, MouseMovesInArrivalOrderWhileAReleaseWaits) {
  Input input;
  input.MouseMove({1, 1});
  input.MouseButton(0, true, {2, 2});
  input.MouseButton(0, false, {3, 3});  // waits for the next frame
  input.MouseMove({4, 4});
  input.BeginFrame();
  EXPECT_EQ(input.mousePosition(), (Vec2{4, 4}));
  input.BeginFrame();
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), (Vec2{4, 4})) << "the waiting release must not move the pointer back";
}

// kMouseButtonCount is the first index past the valid ones. Such a button is never reported as
// pressed, and asking about it is allowed, but the position of its event still counts: the pointer
// ends at (6,6), where the later event put it.
TEST(InputTest, ButtonsOutsideTheRangeAreIgnored) {
  Input input;
  input.MouseButton(Input::kMouseButtonCount, true, {5, 5});
  input.MouseButton(-1, true, {6, 6});
  input.BeginFrame();
  EXPECT_FALSE(input.GetMouseButton(Input::kMouseButtonCount));
  EXPECT_FALSE(input.GetMouseButtonDown(-1));
  EXPECT_EQ(input.mousePosition(), (Vec2{6, 6}));
}

}  // namespace
}  // namespace ideora
