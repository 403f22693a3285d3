/*
 * Feeds hand-built SDL events to an SdlInputSource and checks what an Input then reports as
 * touches, mouse buttons and keys. The small builders near the top fill in only the event fields a
 * case depends on. In the table-driven tests a frame is a batch of events passed to Handle, then
 * BeginFrame, then the reads, and that order matters because the expectations describe the frame
 * just begun. The source gets its window metrics from a callable, so one test can swap in a
 * letterboxed frame. Only the last test goes through SDL's real queue, by way of Poll.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/input/input_test_support.h"

namespace ideora {
namespace {

using input_test::DescribeButton;
using input_test::DescribeTouches;

// A high-DPI window: 100x200 points drawn on 200x400 pixels.
WindowMetrics HighDpi() { return {100, 200, 200, 400}; }

// A `which` of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID instead marks the event
// as one SDL synthesised from a finger.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
SDL_Event Press(int x, int y, Uint32 which = 0) { return MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y, which); }
SDL_Event Release(int x, int y) { return MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); }

// No button state is filled in, so whether a motion counts as a drag has to come from the press
// handled before it.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window with y running down, while the expected
// touches count pixels up from the bottom: y 0.75 of 400 pixels becomes 100. A finger is
// identified by device and finger number together, so cases about two devices must pass `device`
// themselves.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e = Event(SDL_WINDOWEVENT);
  e.window.event = what;
  return e;
}

// Only the layout-dependent symbol is set, not the scancode, so a source that looked keys up by
// physical position would fail the key test. A nonzero `repeat` marks the auto-repeat of a key
// already held.
SDL_Event KeyboardKey(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

// The hints are read after the source is constructed, because constructing it is what must set
// them. With SDL's synthesis left on, one finger could arrive both as a finger and as a mouse
// press, and so count twice.
TEST(SdlInputSourceTest, SwitchesOffSdlsOwnTouchMouseSynthesis) {
  SdlInputSource source(HighDpi);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(SdlInputSourceTest, MouseAndFingersBecomeTouchesAndPrimaryReleases) {
  struct Case {
    const char* name;
    // Each inner list is what arrives before one BeginFrame. An empty list is a frame without
    // events, which shows that an ended or cancelled touch is reported for one frame and then
    // gone.
    std::vector<std::vector<SDL_Event>> frames;
    std::vector<std::string> touches;  // DescribeTouches per frame
    // A finger going down or moving leaves this empty; only its release shows, as "up". That
    // release counts when the finger is first among the remaining touches, even if its id is 1,
    // and is suppressed while the left button is held. Cancelled touches give no "up", and a held
    // button stays "held" through a focus loss.
    std::vector<std::string> primary;  // DescribeButton(0) per frame
  };
  // Mouse (10,20) is the pixel centre (21, 400-41); (30,40) is (61, 319).
  // Finger (0.25,0.75) is (50,100); (0.5,0.5) is (100,200).
  const std::vector<Case> cases = {
      {"left-button drag is touch 0",
       {{Press(10, 20)}, {Motion(30, 40)}, {Release(30, 40)}, {}},
       {"0 Began (21,359)", "0 Moved (61,319)", "0 Ended (61,319)", ""},
       {"down held", "held", "up", ""}},
      {"moving without a button is no touch", {{Motion(30, 40)}}, {""}, {""}},
      {"a finger's release is a primary release",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}},
       {"0 Began (50,100)", "0 Moved (100,200)", "0 Ended (100,200)"},
       {"", "", "up"}},
      {"a second finger's release is not",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 78, 0.5f, 0.5f)}, {Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)}},
       {"0 Began (50,100)", "0 Stationary (50,100); 1 Began (100,200)", "0 Stationary (50,100); 1 Ended (100,200)",
        "0 Ended (50,100)"},
       {"", "", "", "up"}},
      {"the finger left as touch 0 releases the primary button too",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERUP, 78, 0.5f, 0.5f)}},
       {"0 Began (50,100)", "0 Stationary (50,100); 1 Began (100,200)", "0 Ended (50,100); 1 Stationary (100,200)",
        "1 Ended (100,200)"},
       {"", "", "up", "up"}},
      {"one finger number on two devices is two fingers",
       {{Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f, 1), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, 2)}},
       {"0 Began (50,100); 1 Began (100,200)"},
       {""}},
      {"lifting touch 0 while the left button is held leaves the button held",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Press(10, 20)}, {Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)},
        {Release(10, 20)}},
       {"0 Began (50,100)", "0 Stationary (50,100); 1 Began (21,359)", "0 Ended (50,100); 1 Stationary (21,359)",
        "1 Ended (21,359)"},
       {"", "down held", "held", "up"}},
      {"a press whose release was lost is still the one touch",
       {{Press(10, 20)}, {Press(30, 40)}, {Release(30, 40)}, {}},
       {"0 Began (21,359)", "0 Moved (61,319)", "0 Ended (61,319)", ""},
       {"down held", "down held", "up", ""}},
      {"a repeated finger down is the same touch",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}, {}},
       {"0 Began (50,100)", "0 Moved (100,200)", "0 Ended (100,200)", ""},
       {"", "", "up", ""}},
      {"losing the window takes every touch away",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Press(10, 20)}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {}},
       {"0 Began (50,100)", "0 Stationary (50,100); 1 Began (21,359)", "0 Canceled (50,100); 1 Canceled (21,359)", ""},
       {"", "down held", "held", "held"}},
      {"going to the background takes every touch away",
       {{Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f)}, {Event(SDL_APP_WILLENTERBACKGROUND)},
        {Finger(SDL_FINGERUP, 77, 0.25f, 0.75f)}, {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)}},
       {"0 Began (50,100)", "0 Canceled (50,100)", "", "0 Began (100,200)"},
       {"", "", "", ""}},
      {"events SDL made up from the other device are dropped",
       {{Press(10, 20, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
       {""},
       {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source and Input for each case keep held buttons and touch numbering from leaking into
    // the next one.
    SdlInputSource source(HighDpi);
    Input input;
    for (std::size_t frame = 0; frame < c.touches.size(); ++frame) {
      if (frame < c.frames.size()) {
        // False is expected for the whole table, focus loss and entering the background included;
        // none of these events asks the program to quit.
        for (const SDL_Event& e : c.frames[frame]) EXPECT_FALSE(source.Handle(e, input));
      }
      input.BeginFrame();
      EXPECT_EQ(DescribeTouches(input), c.touches[frame]) << "frame " << frame;
      EXPECT_EQ(DescribeButton(input, 0), c.primary[frame]) << "frame " << frame;
    }
  }
}

TEST(SdlInputSourceTest, PositionsCountFromTheFrameAndBarsTakeNoPresses) {
  // The same window with a 160x300 frame 20 pixels in from the left and 40
  // up from the bottom.
  auto letterboxed = [] {
    // Starting from the same window keeps the point-to-pixel scale, so only the origin shifts: the
    // finger at window pixel (50,100) lands at (50-20, 100-40) = (30,60).
    WindowMetrics m = HighDpi();
    m.originX = 20;
    m.originY = 40;
    m.frameWidth = 160;
    m.frameHeight = 300;
    return m;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;
    // Where a contact begins decides its fate. A finger at x 0.05 is at pixel 10, which is -10
    // from the frame's left edge, so it stays ignored even after sliding onto the frame, and only
    // a new press there begins a touch. A NaN or infinite coordinate leaves the last good position
    // in place, but the release still ends the touch.
    std::vector<std::string> touches;
  };
  // Mouse (10,20) is (1,319), above the frame on the top bar; (30,40) is (41,279).
  const std::vector<Case> cases = {
      {"a press on the frame counts from its corner", {{Press(30, 40)}, {Release(30, 40)}}, {"0 Began (41,279)", "0 Ended (41,279)"}},
      {"a finger too", {{Finger(SDL_FINGERDOWN, 9, 0.25f, 0.75f)}}, {"0 Began (30,60)"}},
      {"a press on a bar is dropped with its drag and release",
       {{Press(10, 20)}, {Motion(30, 40)}, {Release(30, 40)}, {Press(30, 40)}},
       {"", "", "", "0 Began (41,279)"}},
      {"a finger on a bar likewise",
       {{Finger(SDL_FINGERDOWN, 9, 0.05f, 0.5f)}, {Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f)},
        {Finger(SDL_FINGERUP, 9, 0.5f, 0.5f)}, {Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)}},
       {"", "", "", "0 Began (80,160)"}},
      {"a finger that a broken device moves to no place stays where it was",
       {{Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)}, {Finger(SDL_FINGERMOTION, 9, std::nanf(""), 0.5f)},
        {Finger(SDL_FINGERUP, 9, 0.5f, std::numeric_limits<float>::infinity())}},
       {"0 Began (80,160)", "0 Stationary (80,160)", "0 Ended (80,160)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlInputSource source(letterboxed);
    Input input;
    for (size_t frame = 0; frame < c.frames.size(); ++frame) {
      for (const SDL_Event& e : c.frames[frame]) source.Handle(e, input);
      input.BeginFrame();
      EXPECT_EQ(DescribeTouches(input), c.touches[frame]) << "frame " << frame;
    }
  }
}

// SDL numbers the middle button 2 and the right one 3, whereas the game wants right as 1 and
// middle as 2, so subtracting one from SDL's number would swap them.
TEST(SdlInputSourceTest, ButtonsAreNumberedPrimarySecondaryMiddle) {
  const struct {
    Uint8 sdl;
    int game;
  } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}};
  for (const auto& c : cases) {
    SdlInputSource source(HighDpi);
    Input input;
    source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdl, 10, 20), input);
    input.BeginFrame();
    // Going through every button also catches a press that sets a second, wrong one.
    for (int button = 0; button < Input::kMouseButtonCount; ++button) {
      EXPECT_EQ(input.GetMouseButtonDown(button), button == c.game) << "SDL button " << int{c.sdl};
    }
    // The press alone has to move the pointer, since no motion event came before it, and this
    // holds for each button tested, not just the left.
    EXPECT_EQ(input.mousePosition(), (Vec2{21, 359}));
  }
}

TEST(SdlInputSourceTest, KeysByLayoutSymbolAndRepeatsAreNoPresses) {
  const struct {
    SDL_Keycode sym;
    Key key;
  } cases[] = {{SDLK_d, Key::D}, {SDLK_r, Key::R}, {SDLK_c, Key::C}, {SDLK_LEFT, Key::Left},
               {SDLK_SPACE, Key::Space}, {SDLK_ESCAPE, Key::Escape}, {SDLK_F11, Key::F11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(KeyName(c.key)));
    SdlInputSource source(HighDpi);
    Input input;
    source.Handle(KeyboardKey(SDL_KEYDOWN, c.sym), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(c.key));
    // The repeat arrives while the key is down: it must not count as a second press, yet the key
    // must still read as held.
    source.Handle(KeyboardKey(SDL_KEYDOWN, c.sym, 1), input);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(c.key));
    EXPECT_TRUE(input.GetKey(c.key));
    source.Handle(KeyboardKey(SDL_KEYUP, c.sym), input);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(c.key));
    EXPECT_FALSE(input.GetKey(c.key));
  }
}

// The quit is queued ahead of the press, so a Poll that returned as soon as it met the quit would
// leave the press unread and the touch check would fail.
TEST(SdlInputSourceTest, PollDrainsTheQueueAndReportsQuit) {
  // Subsystem initialisation is reference-counted, so the SDL_QuitSubSystem at the end balances
  // this call.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SdlInputSource source(HighDpi);
  Input input;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event press = Press(10, 20);
  SDL_PushEvent(&quit);
  SDL_PushEvent(&press);
  EXPECT_TRUE(source.Poll(input));
  input.BeginFrame();
  EXPECT_EQ(DescribeTouches(input), "0 Began (21,359)") << "events after the quit are still read";
  // The queue is now empty and the earlier quit is not remembered: the result covers only what
  // this call read.
  EXPECT_FALSE(source.Poll(input));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace ideora
