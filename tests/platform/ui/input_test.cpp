// Buttons and toggles under touches: what gets pressed (topmost first),
// which touches the game still sees, and what the bound operations receive.
#include <gmock/gmock.h>

#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_test_support.h"

namespace ideora::ui_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// On a 720x1280 screen at scale 1: "Back" covers x 0..200, y 0..100 and
// "Front", a later sibling, x 100..300 over it. "Front" carries a label child
// covering its right half. A panel image hides "Shielded" (x 400..500).
// The Game object only watches the touches.
constexpr const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "TouchProbe"}, {"type": "Holder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas/Back", "component": "Holder", "method": "Bump"}]},
      {"type": "Holder"}]},
    {"name": "Front", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [100, 0], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Canvas/Front", "component": "Holder", "method": "Bump"},
                                     {"target": "Game", "component": "Holder", "method": "Bump"}]},
      {"type": "Holder"}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Go"}]}]},
    {"name": "Shielded", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [400, 0], "sizeDelta": [100, 100]},
      {"type": "Button", "onClick": [{"target": "Canvas/Shielded", "component": "Holder", "method": "Bump"}]},
      {"type": "Holder"}]},
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [350, 0], "sizeDelta": [200, 200]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]}]}]})";

// Loads the shared scene before each test body. Results are read from two probes: a `Holder`
// counts the `Bump` calls made by button bindings, and the `TouchProbe` on "Game" records, frame
// by frame, how many touches reached the game. A tap spans two frames, one for the press and one
// for the release, so it leaves two entries.
class UiToolkitInputTest : public UiToolkitTest {
 protected:
  UiToolkitInputTest() { Load(kScene); }
  int Clicks(const std::string& path) { return Get<Holder>(path).value; }
  // A reference into the live component, so fetch it again after a new boot or load.
  const std::vector<int>& GameSaw() { return Get<TouchProbe>("Game").seen; }
};

TEST_F(UiToolkitInputTest, ATapOnAButtonCallsItsBindingsAndTheGameNeverSeesTheTouch) {
  Tap({150, 50});  // where both buttons overlap: the later sibling is on top
  EXPECT_EQ(Clicks("Canvas/Front"), 1);
  // "Front" has two bindings, one to its own `Holder` and one to the `Holder` on "Game", so a
  // single click must show up in both.
  EXPECT_EQ(Clicks("Game"), 1) << "every binding runs";
  EXPECT_EQ(Clicks("Canvas/Back"), 0);
  EXPECT_THAT(GameSaw(), ElementsAre(0, 0));
}

// Walks a table of touch points. A button, or a label on it, takes the press and claims the touch.
// A plain image stops the press from reaching what lies beneath, yet leaves the touch to the game.
TEST_F(UiToolkitInputTest, TheTopmostThingUnderTheFingerDecides) {
  struct Case {
    const char* what;
    Vec2 at;
    const char* clicked;  // nullptr: no button
    bool claimed;
  };
  // The label fills the right half of "Front", x 200..300, so 280 lands on it. The panel spans x
  // 350..550 and comes after "Shielded" in the scene, so at 450 it lies on top of that button.
  const Case cases[] = {
      {"only the back button is there", {50, 50}, "Canvas/Back", true},
      {"a label on a button presses the button", {280, 50}, "Canvas/Front", true},
      {"a panel over a button shields it, and the touch goes on to the game", {450, 50}, nullptr, false},
      {"empty screen", {600, 600}, nullptr, false},
  };
  for (const Case& c : cases) {
    // A fresh engine and scene for each case, so clicks and recorded touches start from nothing
    // and no case sees what an earlier one left.
    Boot(720, 1280);
    Load(kScene);
    Tap(c.at);
    // All three buttons are checked, not just the expected one, so a press that also went through
    // to a button underneath would fail.
    for (const char* button : {"Canvas/Back", "Canvas/Front", "Canvas/Shielded"})
      EXPECT_EQ(Clicks(button), c.clicked && std::string(c.clicked) == button ? 1 : 0) << c.what << ": " << button;
    // An unclaimed touch shows up as 1 in both of the tap's frames, a claimed one as 0 in both.
    EXPECT_THAT(GameSaw(), ElementsAre(c.claimed ? 0 : 1, c.claimed ? 0 : 1)) << c.what;
  }
}

// Takes the press apart into down, move and up with a frame after each, because `Tap` cannot move
// the finger in between.
TEST_F(UiToolkitInputTest, APressCountsOnlyIfItEndsInsideAndThePressedLookFollowsTheFinger) {
  auto& front = Get<Button>("Canvas/Front");
  engine->input().FingerDown(0, {150, 50});
  Run(1);
  EXPECT_TRUE(front.pressed());
  // The buttons end at y 100, so 400 is well clear of "Front" while the finger is still down.
  engine->input().FingerMove(0, {150, 400});
  Run(1);
  EXPECT_FALSE(front.pressed()) << "dragged off";
  engine->input().FingerUp(0, {150, 400});
  Run(1);
  EXPECT_EQ(Clicks("Canvas/Front"), 0);
  // One entry for each of the three frames so far. In the last two the finger is over empty
  // screen, but the claim made at the press still holds.
  EXPECT_THAT(GameSaw(), ElementsAre(0, 0, 0)) << "a claimed touch stays claimed until it ends";
  // One more frame after the release, to show that the pressed look does not come back.
  Run(1);
  EXPECT_FALSE(front.pressed());
}

TEST_F(UiToolkitInputTest, AButtonThatCannotBePressedLetsTheTouchThrough) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*disable)(GameObject& button);
  };
  const Case cases[] = {
      {"not interactable", [](GameObject& b) { b.GetComponent<Button>()->interactable = false; }},
      {"hidden", [](GameObject& b) { b.SetActive(false); }},
  };
  for (const Case& c : cases) {
    Boot(720, 1280);
    Load(kScene);
    // Done after loading and before the touch, so the button is already out of play when the
    // finger lands. At 50,50 no other button is beneath the finger.
    c.disable(Object("Canvas/Back"));
    Tap({50, 50});
    EXPECT_EQ(Clicks("Canvas/Back"), 0) << c.what;
    // "Back" still has its image in the first case, and the touch passes to the game all the same:
    // being drawn is not enough to claim it.
    EXPECT_THAT(GameSaw(), ElementsAre(1, 1)) << c.what;
  }
}

TEST_F(UiToolkitInputTest, AButtonHiddenWhileHeldDoesNotClick) {
  engine->input().FingerDown(0, {50, 50});
  Run(1);
  // Hiding comes before the release, and no frame runs in between, so the release is handled while
  // the button is inactive.
  Object("Canvas/Back").SetActive(false);
  engine->input().FingerUp(0, {50, 50});
  Run(1);
  // Shown again and run for one more frame, so a click or pressed state kept from before the
  // hiding would surface here.
  Object("Canvas/Back").SetActive(true);
  Run(1);
  EXPECT_EQ(Clicks("Canvas/Back"), 0);
  EXPECT_FALSE(Get<Button>("Canvas/Back").pressed());
}

// Both buttons are 300x300 around the centre of the 720x1280 screen, so 360,640 hits both. "High"
// comes first in the scene and would lie underneath if scene order decided; its sorting order of 5
// against 1 puts it on top. Neither button has an image, so a button can be hit without one.
TEST_F(UiToolkitTest, AHigherSortingOrderIsOnTopWhateverTheSceneOrder) {
  Load(R"({"objects": [
    {"name": "High", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Holder"},
        {"type": "Button", "onClick": [{"target": "High/B", "component": "Holder", "method": "Bump"}]}]}]},
    {"name": "Low", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Holder"},
        {"type": "Button", "onClick": [{"target": "Low/B", "component": "Holder", "method": "Bump"}]}]}]}]})");
  Tap({360, 640});
  EXPECT_EQ(Get<Holder>("High/B").value, 1);
  EXPECT_EQ(Get<Holder>("Low/B").value, 0);
}

constexpr const char* kToggleScene = R"({"objects": [
  {"name": "Sound", "components": [{"type": "BoolProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Switch", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 100]},
      {"type": "Toggle", "isOn": true, "graphic": "Canvas/Switch/Check",
       "onValueChanged": [{"target": "Sound", "component": "BoolProbe", "method": "Set"},
                          {"target": "Sound", "component": "BoolProbe", "method": "Ping"}]}],
     "children": [{"name": "Check", "active": false, "components": [{"type": "Image"}]}]}]}]})";

TEST_F(UiToolkitTest, AToggleFlipsShowsItsGraphicAndPassesTheNewStateToItsBindings) {
  Load(kToggleScene);
  auto& toggle = Get<Toggle>("Canvas/Switch");
  auto& probe = Get<BoolProbe>("Sound");
  // The scene stores the check mark as inactive but the toggle as on, so the mark is active here
  // only because loading applied `isOn` to it.
  EXPECT_TRUE(Object("Canvas/Switch/Check").activeSelf()) << "the graphic follows isOn from the start";
  Tap({360, 640});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(Object("Canvas/Switch/Check").activeSelf());
  Tap({360, 640});
  EXPECT_TRUE(toggle.isOn());
  // The list holds just the two taps: applying `isOn` while loading did not call the bindings.
  EXPECT_THAT(probe.values, ElementsAre(false, true));
  EXPECT_EQ(probe.pings, 2) << "an operation without arguments is called without the state";

  toggle.SetIsOn(true);  // unchanged: nothing is called
  // A real change made from code runs the bindings as a tap does, which adds the third value.
  toggle.SetIsOn(false);
  EXPECT_THAT(probe.values, ElementsAre(false, true, false));
}

TEST_F(UiToolkitTest, ABindingToAnOperationOfNeitherKindIsRefusedWhenTheSceneLoads) {
  std::string scene = kToggleScene;
  // Six characters cover the name with both its quotes. The scene must keep containing "Ping": if
  // `find` fails, `replace` throws `std::out_of_range`.
  scene.replace(scene.find("\"Ping\""), 6, "\"Pong\"");
  // The unknown operation is caught while loading, before the toggle is ever touched, and the load
  // returns false.
  EXPECT_FALSE(engine->scenes().LoadNowFromJson("Ui", scene));
  // The refusal has to be the last message logged.
  EXPECT_THAT(engine->log().CapturedTexts().back(), HasSubstr("BoolProbe has no operation 'Pong'"));
}

TEST_F(UiToolkitTest, ABindingWhoseTargetIsGoneIsLoggedAndTheOthersStillRun) {
  Load(R"({"objects": [
    {"name": "Gone", "components": [{"type": "Holder"}]},
    {"name": "Kept", "components": [{"type": "Holder"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Button", "onClick": [{"target": "Gone", "component": "Holder", "method": "Bump"},
                                       {"target": "Kept", "component": "Holder", "method": "Bump"}]}]}]}]})");
  // Destruction waits for the destroy point of a frame, so one frame has to run before the tap;
  // until then the binding would still find its target.
  engine->scene().Destroy(Object("Gone"));
  Run(1);
  Tap({360, 640});
  // "Gone" is listed first, so this count shows that the bindings after a lost target are still
  // called.
  EXPECT_EQ(Get<Holder>("Kept").value, 1);
  EXPECT_THAT(engine->log().CapturedTexts(), ::testing::Contains(HasSubstr("Holder.Bump has no target")));
}

}  // namespace
}  // namespace ideora::ui_testing
