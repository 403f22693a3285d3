// The interface sounds: which sources play for the player's sound switch and
// a reload, the operations buttons bind to, and `control`.
#include <gtest/gtest.h>

#include "game/audio/sound.h"
#include "game/state/settings.h"
#include "platform/scene/binding.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {
namespace {

// Each sound gets its own AudioSource object, so the play counts show which of the three was asked
// to play.
constexpr const char* kLevel = R"({"objects": [
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Completed", "components": [{"type": "AudioSource"}]},
    {"name": "Enter", "components": [{"type": "AudioSource"}]},
    {"name": "Click", "components": [{"type": "AudioSource"}]},
    {"name": "Sound", "components": [{"type": "Sound", "CompletedSound": "Completed",
                                      "EnterLevelSound": "Enter", "ClickSound": "Click"}]}]})";

class SoundTest : public EngineTest {
 protected:
  // Loading a scene builds new sources, so the count covers only what happened since the last
  // Load.
  int Plays(const std::string& source) { return Object(source).GetComponent<AudioSource>()->playCount(); }
  // Goes through the lookup by component and method name that a button's binding uses, so a method
  // that cannot be found under its name fails here.
  void Press(const char* method) {
    EXPECT_TRUE(InvokeBinding(Binding{&Object("Sound"), "Sound", method}, engine.log())) << method;
  }

  TempDir data;
  // Declared after the folder because it takes that folder's path; being destroyed in reverse
  // order, it also ends before the folder does.
  DataDirOverride dataDir{data.path()};
};

TEST_F(SoundTest, TheSoundSwitchGatesEverySoundAndAReloadEntersSilently) {
  struct Case {
    bool soundOn, reload;
    int enterPlays;  // at the level's first frame
  };
  for (const Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}, Case{false, true, 0}}) {
    SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << ", reload " << c.reload);
    // A fresh scene for each case starts the counts at zero. The two flags must be set before the
    // first frame, because that frame decides whether the entry sound plays.
    Load(kLevel, "Level3");
    Settings::control->IsSoundEnable = c.soundOn;
    Settings::control->IsReload = c.reload;
    Run(1);
    EXPECT_EQ(Plays("Enter"), c.enterPlays);

    Press("PlayClickSound");
    Press("PlayEnterLevelSound");
    Press("PlayCompletedSound");
    Sound::PlayCompleted();
    // A reload silences only the automatic entry sound, not a pressed one. With sound on and a
    // reload, Enter goes from 0 to 1; without the reload, from 1 to 2.
    const int pressed = c.soundOn ? 1 : 0;
    EXPECT_EQ(Plays("Click"), pressed);
    EXPECT_EQ(Plays("Enter"), c.enterPlays + pressed);
    // Completed was asked for twice, once through the binding and once through the static call.
    EXPECT_EQ(Plays("Completed"), 2 * pressed) << "each request plays again";
  }
}

TEST_F(SoundTest, ControlIsTheInstanceCreatedLastAndCallsThroughItAreSkippedOnceItIsGone) {
  Load(R"({"objects": [
      {"name": "Settings", "components": [{"type": "Settings"}]},
      {"name": "FirstDone", "components": [{"type": "AudioSource"}]},
      {"name": "SecondDone", "components": [{"type": "AudioSource"}]},
      {"name": "First", "components": [{"type": "Sound", "CompletedSound": "FirstDone"}]},
      {"name": "Second", "components": [{"type": "Sound", "CompletedSound": "SecondDone"}]}]})");
  Run(1);
  // Second comes later in the scene's list, so its instance is the one that `control` keeps.
  EXPECT_EQ(Sound::control.get(), Object("Second").GetComponent<Sound>());
  Sound::PlayCompleted();
  EXPECT_EQ(Plays("FirstDone"), 0);
  EXPECT_EQ(Plays("SecondDone"), 1);

  Load(R"({"objects": [{"name": "Settings", "components": [{"type": "Settings"}]}]})", "Empty");
  EXPECT_FALSE(Sound::control) << "the instance went with its scene";
  Sound::PlayCompleted();  // skipped, not a crash
}

}  // namespace
}  // namespace ideora::testing
