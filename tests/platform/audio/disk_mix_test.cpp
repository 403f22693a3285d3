// What a played source really puts into the mix, read back from SDL's disk
// driver, which writes the device's output to a file in real time.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/platform/audio/audio_test_support.h"

namespace ideora::testing {
namespace {

class DiskMixTest : public AudioEngineTest {};

TEST_F(DiskMixTest, APlayedClipReachesTheMixAtTheSourcesVolume) {
  for (const float volume : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(volume);
    const std::string mixFile = assets / ("mix" + std::to_string(volume) + ".raw");
    env.Set("SDL_DISKAUDIOFILE", mixFile);
    std::size_t bytesWanted = 0;
    int frequency = 0;
    {
      EngineRoot fresh(TestRegistry(), EngineOptions{IDEORA_SOURCE_DIR "/assets", TestProject(), 720, 1280});
      fresh.log().MuteStderr(true);
      env.Set("SDL_AUDIODRIVER", std::string("disk"));
      if (!fresh.audio().Open()) GTEST_SKIP() << "SDL has no disk audio driver here";
      int channels = 0;
      Uint16 format = 0;
      ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
      ASSERT_EQ(format, AUDIO_S16SYS);
      ASSERT_EQ(channels, 2);
      ASSERT_TRUE(fresh.scenes().LoadNowFromJson(
          "Test", R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "Short", "volume": )" +
                      std::to_string(volume) + "}]}]}"));
      fresh.scene().Find("S")->GetComponent<AudioSource>()->Play();
      // The whole clip and a little more has gone through the device.
      bytesWanted = static_cast<std::size_t>((kShortSeconds + 0.1) * frequency) * channels * sizeof(Sint16);
      ASSERT_TRUE(WaitFor([&] {
        std::error_code ignored;
        return std::filesystem::file_size(mixFile, ignored) >= bytesWanted;
      }, std::chrono::milliseconds(5000)));
    }  // closing the device flushes the file

    std::ifstream in(mixFile, std::ios::binary);
    std::vector<Sint16> mix(std::filesystem::file_size(mixFile) / sizeof(Sint16));
    in.read(reinterpret_cast<char*>(mix.data()), static_cast<std::streamsize>(mix.size() * sizeof(Sint16)));
    int peak = 0;
    std::size_t sounding = 0;
    for (Sint16 s : mix) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sounding += s != 0;
    }
    EXPECT_NEAR(peak / 32767.0, kToneAmplitude * volume, 0.02);
    if (volume > 0) {
      // Both channels carry the mono clip for about its length.
      const double seconds = sounding / 2.0 / frequency;
      EXPECT_NEAR(seconds, kShortSeconds, 0.05);
    }
  }
}

}  // namespace
}  // namespace ideora::testing
