// The audio device at rest: paused, its mixing thread asleep, while nothing
// plays; woken by the next sound, which reaches the mix whole from its first
// sample. On SDL's dummy driver, which mixes in real time into nothing.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "tests/platform/audio/audio_test_support.h"

namespace ideora::testing {
namespace {

using namespace std::chrono_literals;

// The status of every playback device SDL has open (ids 1..16).
std::vector<SDL_AudioStatus> OpenDeviceStatuses() {
  std::vector<SDL_AudioStatus> statuses;
  for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
    if (const SDL_AudioStatus s = SDL_GetAudioDeviceStatus(id); s != SDL_AUDIO_STOPPED) statuses.push_back(s);
  return statuses;
}

// How often SDL's playback thread has been switched in and out, from
// /proc; none when there is no such thread to read.
std::optional<long> MixingThreadSwitches() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("SDLAudioP", 0) != 0) continue;
    std::ifstream status(task.path() / "status");
    long switches = 0;
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos) switches += std::stol(line.substr(line.find(':') + 1));
    return switches;
  }
  return std::nullopt;
}

// Every buffer the mixer hands the device, in order, as 16-bit samples.
struct MixRecord {
  static void Take(void* self, Uint8* stream, int len) {
    auto& record = *static_cast<MixRecord*>(self);
    const std::lock_guard lock(record.mutex);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    record.samples.insert(record.samples.end(), samples, samples + len / 2);
  }
  std::vector<Sint16> Samples() {
    const std::lock_guard lock(mutex);
    return samples;
  }
  void Clear() {
    const std::lock_guard lock(mutex);
    samples.clear();
  }
  std::mutex mutex;
  std::vector<Sint16> samples;
};

class DeviceRestTest : public AudioEngineTest {
 protected:
  void SetUp() override {
    if (!OpenDevice("dummy")) GTEST_SKIP() << "SDL has no dummy audio driver here";
    Load(R"({"objects": [{"name": "Tap", "components": [{"type": "AudioSource", "clip": "Short"}]},
                         {"name": "Hum", "components": [{"type": "AudioSource", "clip": "Long", "loop": true}]}]})");
  }
  void TearDown() override { Mix_SetPostMix(nullptr, nullptr); }

  // Runs frames until the device rests; false after three seconds.
  bool RunUntilResting() {
    return WaitFor([&] {
      Run(1);
      return engine.audio().isResting();
    });
  }

  // The clip as the mixer holds it: converted to the device's format.
  std::vector<Sint16> ClipAsMixed(const std::string& name) {
    Mix_Chunk* chunk = Mix_LoadWAV((assets / ("sounds/" + name + ".wav")).c_str());
    if (!chunk) return {};
    std::vector<Sint16> samples(chunk->alen / 2);
    std::memcpy(samples.data(), chunk->abuf, samples.size() * 2);
    Mix_FreeChunk(chunk);
    return samples;
  }
};

TEST_F(DeviceRestTest, TheDeviceRestsWhileNothingPlaysAndOnlyThen) {
  EXPECT_TRUE(engine.audio().isResting()) << "nothing plays yet";
  EXPECT_THAT(OpenDeviceStatuses(), ::testing::ElementsAre(SDL_AUDIO_PAUSED));
  std::this_thread::sleep_for(50ms);  // the thread finishes the buffer it was on
  const std::optional<long> before = MixingThreadSwitches();
  ASSERT_TRUE(before) << "no mixing thread found";
  std::this_thread::sleep_for(200ms);  // a playing device mixes about nine buffers meanwhile
  EXPECT_EQ(MixingThreadSwitches(), before) << "the mixing thread woke while the device rested";

  struct Case {
    const char* source;
    bool stopItself;  // a clip that ends by itself, or a loop that is stopped
  };
  for (const Case c : {Case{"Tap", true}, Case{"Hum", false}}) {
    SCOPED_TRACE(c.source);
    AudioSource& source = Source(c.source);
    source.Play();
    EXPECT_FALSE(engine.audio().isResting());
    EXPECT_THAT(OpenDeviceStatuses(), ::testing::ElementsAre(SDL_AUDIO_PLAYING));
    Run(5);
    EXPECT_FALSE(engine.audio().isResting()) << "frames while it plays leave the device playing";
    if (c.stopItself) {
      ASSERT_TRUE(WaitFor([&] { return !source.isPlaying(); }));
    } else {
      std::this_thread::sleep_for(300ms);
      Run(1);
      EXPECT_FALSE(engine.audio().isResting()) << "a loop keeps playing";
      source.Stop();
    }
    EXPECT_TRUE(RunUntilResting());
    EXPECT_THAT(OpenDeviceStatuses(), ::testing::ElementsAre(SDL_AUDIO_PAUSED));
  }
}

// The sound that wakes the device opens the very first buffer mixed after
// it: nothing of its start is lost and no buffer of silence comes before
// it. It runs whole to its last sample, and whole buffers of silence follow
// before the rest, so nothing of it is left waiting in SDL's queue.
TEST_F(DeviceRestTest, ASoundAfterSilenceReachesTheMixWholeFromItsFirstSample) {
  const std::vector<Sint16> clip = ClipAsMixed("Short");
  ASSERT_FALSE(clip.empty());
  MixRecord record;
  Mix_SetPostMix(MixRecord::Take, &record);
  for (const char* when : {"the first sound after opening", "a sound after the device rested again"}) {
    SCOPED_TRACE(when);
    Run(3);
    ASSERT_TRUE(engine.audio().isResting());
    std::this_thread::sleep_for(50ms);
    record.Clear();
    Source("Tap").Play();
    ASSERT_TRUE(WaitFor([&] { return !Source("Tap").isPlaying(); }));
    ASSERT_TRUE(RunUntilResting());
    const std::vector<Sint16> mixed = record.Samples();
    constexpr std::size_t kBuffer = 1024 * 2;  // samples of one buffer of the mix
    ASSERT_GE(mixed.size(), clip.size() + 2 * kBuffer);
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), mixed.begin())) << "the mix does not open with the clip";
    EXPECT_TRUE(std::all_of(mixed.begin() + static_cast<std::ptrdiff_t>(clip.size()), mixed.end(),
                            [](Sint16 s) { return s == 0; }))
        << "something follows the clip";
  }
}

}  // namespace
}  // namespace ideora::testing
