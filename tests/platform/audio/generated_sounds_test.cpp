// The sounds the build synthesises: readable WAV files of a sensible length
// that neither clip, nor stay silent, nor start or stop on a click, and that
// the engine finds by name.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "tests/platform/audio/audio_test_support.h"

namespace ideora::testing {
namespace {

struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
};

// Lengths as the interface asks for them: a chime of about a second, a quick
// entry, a tick, a fail sting, a thud, a boing,
// a knock on a box, a landing on the ground, the soft contact knocks, the
// completed panel's star notes and a short soft fall for a cut stroke.
constexpr Expected kSounds[] = {
    {"LevelCompleted", 0.8, 1.5}, {"EnterLevel", 0.3, 0.6}, {"Click", 0.02, 0.1},
    {"Fail", 0.4, 1.2},           {"WallTouch", 0.1, 0.4},  {"JumpBed", 0.25, 0.7},
    {"BoxTouch", 0.08, 0.3},      {"GroundTouch", 0.1, 0.4},
    {"Knock1", 0.08, 0.25},       {"Knock2", 0.08, 0.25},   {"Knock3", 0.08, 0.25},
    {"StarNote1", 0.3, 0.7},      {"StarNote2", 0.3, 0.7},  {"StarNote3", 0.3, 0.7},
    {"StrokeCut", 0.08, 0.3},
};

TEST(GeneratedSoundsTest, EachIsAMonoClipOfItsLengthLoudButNotClippedAndWithoutEdgeClicks) {
  for (const Expected& e : kSounds) {
    SCOPED_TRACE(e.name);
    const std::string path = std::string(IDEORA_GENERATED_DIR "/sounds/") + e.name + ".wav";
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes), nullptr) << path << ": " << SDL_GetError();
    const Sint16* samples = reinterpret_cast<const Sint16*>(buffer);
    const std::size_t count = bytes / sizeof(Sint16);
    EXPECT_EQ(wav.format, AUDIO_S16LSB);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.freq, 44100);
    const double seconds = static_cast<double>(count) / wav.freq;
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    int peak = 0;
    double energy = 0;
    for (std::size_t i = 0; i < count; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
      energy += static_cast<double>(samples[i]) * samples[i];
    }
    const double rms = std::sqrt(energy / std::max<std::size_t>(count, 1)) / 32768;
    EXPECT_LT(peak, 0.95 * 32767) << "headroom, so the mixer can add sounds without clipping";
    EXPECT_GT(peak, 0.3 * 32767) << "loud enough to hear beside the others";
    EXPECT_GT(rms, 0.02) << "more than a faint blip";
    ASSERT_GT(count, 0u);
    EXPECT_LT(std::abs(samples[0]), 330) << "starts near silence";
    EXPECT_LT(std::abs(samples[count - 1]), 330) << "ends near silence";
    SDL_FreeWAV(buffer);
  }
}

class GeneratedSoundsEngineTest : public AudioEngineTest {};

TEST_F(GeneratedSoundsEngineTest, TheEngineFindsEachByNameWhenTheProjectHasNone) {
  ASSERT_TRUE(OpenDevice("dummy"));
  for (const Expected& e : kSounds) EXPECT_NE(engine.audio().Clip(e.name), nullptr) << e.name;
  EXPECT_TRUE(engine.log().Captured().empty()) << ::testing::PrintToString(engine.log().CapturedTexts());
}

}  // namespace
}  // namespace ideora::testing
