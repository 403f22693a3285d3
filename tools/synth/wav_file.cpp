/*
 * Builds the whole WAV in memory, header then samples, and writes it to disk in one go, with Put
 * laying down every number low byte first.
 */
#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace ideora::synth {
namespace {

// WAV is little-endian whatever the machine is.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, const Samples& samples) {
  constexpr std::uint32_t kChannels = 1, kBits = 16, kBytesPerFrame = kChannels * kBits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerFrame);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field: the 44-byte header less 8, plus the samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // size of the PCM format block
  Put(out, 1, 2);   // PCM
  Put(out, kChannels, 2);
  Put(out, kSampleRate, 4);
  Put(out, kSampleRate * kBytesPerFrame, 4);
  Put(out, kBytesPerFrame, 2);
  Put(out, kBits, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (float s : samples) {
    // Clamped before scaling so the result fits 16 bits: 2.0 becomes 32767, -1.0 becomes -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put(out, static_cast<std::uint16_t>(value), 2);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open or write sticks in the stream, so one check covers both.
  return static_cast<bool>(file.flush());
}

}  // namespace ideora::synth
