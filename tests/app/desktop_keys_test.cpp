/*
 * Checks how key presses fed to Input become desktop actions, by queuing keys, beginning a frame
 * and comparing the whole action list, then beginning a second frame without releasing them.
 */
#include "app/desktop_keys.h"

#include <gtest/gtest.h>

namespace ideora {
namespace {

TEST(DesktopKeys, PressesBecomeActionsOnce) {
  struct Case {
    const char* name;
    std::vector<Key> pressed;
    std::vector<DesktopAction> expected;
  };
  // Lists are compared in order. F11 pressed before Escape still gives Back first, so the order of
  // the actions does not follow the order of the presses.
  const Case cases[] = {
      {"Escape goes back", {Key::Escape}, {DesktopAction::Back}},
      {"F11 toggles full screen", {Key::F11}, {DesktopAction::ToggleFullscreen}},
      {"both in one frame", {Key::F11, Key::Escape}, {DesktopAction::Back, DesktopAction::ToggleFullscreen}},
      {"other keys do nothing", {Key::Space, Key::D}, {}},
      {"nothing pressed", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    for (Key key : c.pressed) input.KeyEvent(key, true);
    input.BeginFrame();
    EXPECT_EQ(PressedDesktopActions(input), c.expected);
    input.BeginFrame();  // still held: not pressed again
    EXPECT_EQ(PressedDesktopActions(input), std::vector<DesktopAction>{});
  }
}

}  // namespace
}  // namespace ideora
