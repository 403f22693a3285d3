// AudioSource on a real (dummy) mixer and on a silent engine: restarts, one
// channel per source, counted plays, missing clips, activation.
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "tests/platform/audio/audio_test_support.h"

namespace ideora::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Plays clips through AudioSource components in loaded scenes and checks them from two sides: the
// component's own isPlaying and playCount, and SDL_mixer's count of busy channels. The dummy
// driver gives a working mixer without sound hardware, while clips still take real time, so the
// restart test measures with a steady clock. Plays are counted whether or not a device opened;
// isPlaying needs one.
class AudioSourceTest : public AudioEngineTest {};

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClipOnTheSourcesOwnChannel) {
  ASSERT_TRUE(OpenDevice("dummy"));
  Load(R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "Short"}]},
                       {"name": "B", "components": [{"type": "AudioSource", "clip": "Short", "loop": true}]}]})");
  AudioSource& a = Source("A");
  AudioSource& b = Source("B");
  // Converts fractional seconds to the clock's own ticks, so the length can be added to a time
  // point.
  const auto shortClip = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kShortSeconds));

  const Clock::time_point first = Clock::now();
  a.Play();
  b.Play();
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  std::this_thread::sleep_for(shortClip / 2);
  // Taken before Play, so the second playing cannot end earlier than restart plus the clip's
  // length. The check further down relies on this.
  const Clock::time_point restart = Clock::now();
  a.Play();
  // The argument -1 counts busy channels over the whole mixer: one for A and one for B. A layered
  // copy would make it 3.
  EXPECT_EQ(Mix_Playing(-1), 2) << "a second Play must not layer a second copy";

  // Past the end of the first playing, well before the end of the second.
  std::this_thread::sleep_until(first + shortClip + 100ms);
  // With a clip of length L restarted at L/2, this moment is L + 100 ms after the first start but
  // only L/2 + 100 ms into the second. A source that had ignored the second Play would be silent
  // by now.
  const bool playingAfterItsLength = a.isPlaying();
  // A machine too busy to wake in time leaves this check without a verdict.
  if (Clock::now() - restart < shortClip - 50ms) {
    EXPECT_TRUE(playingAfterItsLength) << "restarted from its start";
  }

  EXPECT_TRUE(WaitFor([&] { return !a.isPlaying(); })) << "a clip ends by itself";
  EXPECT_TRUE(b.isPlaying()) << "a looping clip goes on";
  b.Stop();
  EXPECT_FALSE(b.isPlaying());
  // The count follows calls to Play, so the restart adds one, while ending or being stopped takes
  // nothing away.
  EXPECT_EQ(a.playCount(), 2);
  EXPECT_EQ(b.playCount(), 1);
}

TEST_F(AudioSourceTest, PlaysAreCountedAndAMissingClipIsReportedOnceWithOrWithoutADevice) {
  struct Case {
    const char* name;
    const char* driver;  // null: the engine never asks for a device
    bool opens;
  };
  for (const Case c : {Case{"never opened", nullptr, false}, Case{"no such driver", "no-such-driver", false},
                       Case{"dummy device", "dummy", true}}) {
    SCOPED_TRACE(c.name);
    // A new engine per case, so the once-only report of the missing clip and the captured log
    // start afresh.
    EngineRoot fresh(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
    fresh.log().MuteStderr(true);
    fresh.log().StartCapture();
    if (c.driver) {
      // SDL reads this variable when its audio starts, so it has to be set before Open.
      env.Set("SDL_AUDIODRIVER", std::string(c.driver));
      EXPECT_EQ(fresh.audio().Open(), c.opens);
    }
    ASSERT_TRUE(fresh.scenes().LoadNowFromJson("Test", R"({"objects": [
        {"name": "Known", "components": [{"type": "AudioSource", "clip": "Long"}]},
        {"name": "Lost", "components": [{"type": "AudioSource", "clip": "Missing"}]},
        {"name": "Empty", "components": [{"type": "AudioSource"}]}]})"));
    std::vector<AudioSource*> sources;
    for (const char* name : {"Known", "Lost", "Empty"}) {
      sources.push_back(fresh.scene().Find(name)->GetComponent<AudioSource>());
      sources.back()->Play();
      sources.back()->Play();
    }
    for (AudioSource* s : sources) EXPECT_EQ(s->playCount(), 2) << s->gameObject().name();
    EXPECT_EQ(sources[0]->isPlaying(), c.opens);
    EXPECT_FALSE(sources[1]->isPlaying());

    std::vector<std::string> errors;
    for (const LogLine& line : fresh.log().Captured())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    // Exactly one error may appear: two plays of the missing clip give a single report, and a
    // source with no clip at all gives none.
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("'Missing' not found")));
    if (c.driver && !c.opens) {
      // One warning, which the terminal shows: the player hears nothing and should know why.
      EXPECT_THAT(fresh.log().Captured(), ::testing::Contains(::testing::Field(
                                              &LogLine::level, LogLevel::Warning)));
      EXPECT_THAT(fresh.log().CapturedTexts(), ::testing::Contains(::testing::HasSubstr("Sound is off")));
    }
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivationAndLeavingTheSceneSilencesIt) {
  ASSERT_TRUE(OpenDevice("dummy"));
  Load(R"({"objects": [
      {"name": "On", "components": [{"type": "AudioSource", "clip": "Long", "playOnAwake": true}]},
      {"name": "Off", "active": false, "components": [{"type": "AudioSource", "clip": "Long", "playOnAwake": true}]},
      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Long"}]},
      {"name": "Template", "template": true,
       "components": [{"type": "AudioSource", "clip": "Long", "playOnAwake": true}]}]})");
  // Loading the scene is enough to start "On". The other three stay silent for different reasons:
  // inactive, no playOnAwake, and being a template.
  EXPECT_EQ(Source("On").playCount(), 1);
  EXPECT_TRUE(Source("On").isPlaying());
  EXPECT_EQ(Source("Off").playCount(), 0);
  EXPECT_EQ(Source("Quiet").playCount(), 0);
  EXPECT_EQ(Source("Template").playCount(), 0);

  Object("Off").SetActive(true);
  EXPECT_EQ(Source("Off").playCount(), 1);
  Object("On").SetActive(false);
  EXPECT_FALSE(Source("On").isPlaying()) << "an inactive object makes no sound";
  // The template itself stays silent; its copy joins the scene as an active object, so playOnAwake
  // takes effect there.
  GameObject& copy = engine.scene().Instantiate(Object("Template"));
  EXPECT_EQ(copy.GetComponent<AudioSource>()->playCount(), 1);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());

  // The template's copy was still sounding just before this load, so a count of zero shows that
  // leaving the scene stopped it.
  Load(R"({"objects": []})", "Next");
  EXPECT_EQ(Mix_Playing(-1), 0) << "the old scene's sounds stop with it";
}

}  // namespace
}  // namespace ideora::testing
