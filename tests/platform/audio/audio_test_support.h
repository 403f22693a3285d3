#pragma once
// Clips made by the tests themselves (a steady tone of known length and
// loudness) and a fixture whose sounds/ folder holds them.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "tests/platform/files/scoped_env.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace ideora::testing {

// A 440 Hz sine as 16-bit mono WAV at 44.1 kHz; `amplitude` is 0..1 of full scale.
inline void WriteToneWav(const std::string& path, double seconds, double amplitude) {
  const auto frames = static_cast<std::uint32_t>(seconds * 44100);
  std::string out = "RIFF";
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(36 + frames * 2, 4);
  out += "WAVEfmt ";
  put(16, 4); put(1, 2); put(1, 2); put(44100, 4); put(88200, 4); put(2, 2); put(16, 2);  // PCM, mono, 16 bit
  out += "data";
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double s = amplitude * 32767 * std::sin(6.283185307179586 * 440 * i / 44100);
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s))), 2);
  }
  std::ofstream(path, std::ios::binary) << out;
}

// Waits (real time: the mixer plays on its own thread) until `done` holds;
// false after `timeout`.
template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A headless engine whose project sounds/ folder is a temporary one holding
// "Short" (0.4 s) and "Long" (3 s) tones at half of full scale.
class AudioEngineTest : public EngineTest {
 protected:
  static constexpr double kShortSeconds = 0.4;
  static constexpr double kToneAmplitude = 0.5;

  AudioEngineTest() {
    std::filesystem::create_directories(assets / "sounds");
    WriteToneWav(assets / "sounds/Short.wav", kShortSeconds, kToneAmplitude);
    WriteToneWav(assets / "sounds/Long.wav", 3.0, kToneAmplitude);
    env.Set("IDEORA_ASSETS_DIR", assets.path());
  }

  // Opens the engine's audio on SDL's `driver` ("dummy" plays in real time
  // into nothing, "disk" into a file).
  bool OpenDevice(const char* driver) {
    env.Set("SDL_AUDIODRIVER", std::string(driver));
    return engine.audio().Open();
  }
  AudioSource& Source(const std::string& path) { return *Object(path).GetComponent<AudioSource>(); }

  TempDir assets;
  files_test::ScopedEnv env;
};

}  // namespace ideora::testing
