#pragma once
// The engine's sound output: SDL_mixer on the default audio device, or
// silence. It starts silent and stays so unless Open finds a device, so
// headless runs, tests and machines without sound never fail or wait on it.
//
// While nothing plays the device rests: it is paused and its mixing thread
// is held asleep (a paused SDL 2 device would still wake every 23 ms to write
// silence). The next Play wakes it with that sound at the front of the very
// next buffer, so resting costs neither the start of a sound nor latency.
// Resting begins only after a little silence has been mixed, so it makes no
// click and leaves nothing of the last sound behind.
//
// Clips are WAV files found by name, first in the project's sounds/ folder
// (authored sounds) and then in the build's generated sounds/ folder (the
// synthesised ones); each is read once and kept.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ideora {

class Log;
struct AudioClip;  // a decoded clip, owned by Audio

class Audio {
 public:
  explicit Audio(Log& log);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Opens the default audio device. False, with a line in the log, when there
  // is none (or another Audio holds it): sounds then stay silent.
  bool Open();
  bool isOpen() const { return open_; }

  // The clip called `name`, loaded on first use. Null when `name` is empty,
  // when no file has that name (logged once per name) or while silent; a
  // missing clip is reported while silent too.
  const AudioClip* Clip(const std::string& name);

  // A mixer channel for one source to keep; -1 while silent.
  int AcquireChannel();
  void ReleaseChannel(int channel);

  // Plays `clip` on `channel` from its start, cutting off what the channel was
  // playing. `volume` is 0..1 (clamped).
  void Play(int channel, const AudioClip& clip, float volume, bool loop);
  void Stop(int channel);
  bool IsPlaying(int channel) const;

  // Once a frame: lets the device rest once no channel has played for a
  // moment (0.12 s of real time).
  void RestWhenSilent();
  // The device is paused with its thread asleep. Never without a device.
  bool isResting() const { return resting_; }

 private:
  // The folders searched for clips, in order.
  static std::vector<std::string> ClipFolders();
  void Close();
  void Rest();
  void Wake();

  Log& log_;
  bool open_ = false;
  // SDL's id for the device the mixer opened; 0 when it could not be told,
  // and the device then never rests.
  unsigned device_ = 0;
  bool resting_ = false;
  std::optional<std::chrono::steady_clock::time_point> silentSince_;  // seen at a frame
  // One entry per name asked for; a missing clip keeps a null entry so that
  // it is reported once.
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  int channelCount_ = 0;
  std::vector<int> freeChannels_;
};

}  // namespace ideora
