#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/files/file_ops.h"
#include "platform/core/quote_input.h"
#include "platform/files/paths.h"

namespace ideora {

struct AudioClip {
  // Null while silent: the file was found but there is no device to decode for.
  Mix_Chunk* chunk = nullptr;
  AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  ~AudioClip() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {

// The mixer's channels are process-wide, so only one Audio may drive them.
bool deviceTaken = false;

constexpr int kFrequency = 44100;  // Hz; the synthesised clips use it too, so nothing is resampled
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;  // about 23 ms of latency
// The longest synthesised clip is a few hundred kilobytes; a larger file is refused unread.
constexpr std::size_t kLargestSoundFile = 16u << 20;

// Four buffers of silence and more, whatever the device's own buffer size.
constexpr std::chrono::milliseconds kSilenceBeforeRest{120};

// SDL 2 numbers its open devices 1 to 16 (1 for the legacy interface).
constexpr SDL_AudioDeviceID kFirstDeviceId = 1;
constexpr SDL_AudioDeviceID kLastDeviceId = 16;

std::vector<SDL_AudioDeviceID> PlayingDevices() {
  std::vector<SDL_AudioDeviceID> playing;
  for (SDL_AudioDeviceID id = kFirstDeviceId; id <= kLastDeviceId; ++id)
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) playing.push_back(id);
  return playing;
}

// SDL_mixer 2.6 keeps the id of the device it opens to itself. It is the one
// device that started playing when the mixer opened.
SDL_AudioDeviceID NewlyPlayingDevice(const std::vector<SDL_AudioDeviceID>& before) {
  SDL_AudioDeviceID found = 0;
  for (SDL_AudioDeviceID id : PlayingDevices()) {
    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
    if (found) return 0;  // more than one: no way to tell which
    found = id;
  }
  return found;
}

}  // namespace

Audio::Audio(Log& log) : log_(log) {}

Audio::~Audio() { Close(); }

bool Audio::Open() {
  if (open_) return true;
  if (deviceTaken) {
    log_.Info("Audio: the device is already in use by another engine; sounds are silent");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
    return false;
  }
  const std::vector<SDL_AudioDeviceID> playingBefore = PlayingDevices();
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
    log_.Warning(std::string("Sound is off: the audio device could not be opened (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(0);  // channels are handed out per source, see AcquireChannel
  deviceTaken = true;
  open_ = true;
  clips_.clear();  // entries found while silent hold nothing to play
  device_ = NewlyPlayingDevice(playingBefore);
  if (!device_) log_.Info("Audio: the mixer's device could not be told apart; it keeps running while nothing plays");
  Rest();
  return true;
}

void Audio::Close() {
  if (!open_) return;
  Wake();  // closing waits for the mixing thread, which must not be held
  Mix_HaltChannel(-1);
  clips_.clear();  // the chunks go before the mixer that decoded them
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channelCount_ = 0;
  freeChannels_.clear();
  device_ = 0;
  open_ = false;
  deviceTaken = false;
}

std::vector<std::string> Audio::ClipFolders() {
  return {ProjectDataPath() + "/sounds", GeneratedDataPath() + "/sounds"};
}

const AudioClip* Audio::Clip(const std::string& name) {
  if (name.empty()) return nullptr;
  auto found = clips_.find(name);
  if (found == clips_.end()) {
    std::unique_ptr<AudioClip> clip;
    bool exists = false;
    const std::vector<std::string> folders = ClipFolders();
    for (const std::string& folder : folders) {
      const std::string path = folder + "/" + name + ".wav";
      if (!FileExists(path)) continue;
      exists = true;
      clip = std::make_unique<AudioClip>();
      std::string why;
      const auto bytes = open_ ? ReadRegularFile(path, kLargestSoundFile, why) : std::nullopt;
      if (bytes) clip->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
      if (open_ && !clip->chunk) {
        log_.Error("Sound clip '" + path + "' could not be read: " + (bytes ? std::string(Mix_GetError()) : why));
        clip.reset();
      }
      break;
    }
    if (!exists) log_.Error("Sound clip " + QuoteInput(name) + " not found in " + folders[0] + " or " + folders[1]);
    found = clips_.emplace(name, std::move(clip)).first;
  }
  return found->second && found->second->chunk ? found->second.get() : nullptr;
}

int Audio::AcquireChannel() {
  if (!open_) return -1;
  if (freeChannels_.empty()) {
    // Grow in steps so that a level full of sources does not reallocate per source.
    const int grown = std::max(8, channelCount_ * 2);
    Mix_AllocateChannels(grown);
    for (int c = grown - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
    channelCount_ = grown;
  }
  const int channel = freeChannels_.back();
  freeChannels_.pop_back();
  return channel;
}

void Audio::ReleaseChannel(int channel) {
  if (!open_ || channel < 0 || channel >= channelCount_) return;
  Mix_HaltChannel(channel);
  freeChannels_.push_back(channel);
}

void Audio::Play(int channel, const AudioClip& clip, float volume, bool loop) {
  if (!open_ || channel < 0 || !clip.chunk) return;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  // Playing on a busy channel replaces its sound: the source restarts.
  Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0);
  // Only now: the first buffer mixed after waking begins with this sound.
  Wake();
  silentSince_.reset();  // a sound over before the next frame is still followed by silence
}

void Audio::Stop(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool Audio::IsPlaying(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

// A little silence is mixed before resting: where SDL re-chunks the mix for
// the device, the end of the last buffer waits in SDL's queue for the next
// one, and it must go out now, not as a stale fragment before the next sound.
void Audio::RestWhenSilent() {
  if (!open_ || resting_ || !device_) return;
  if (Mix_Playing(-1) > 0) {
    silentSince_.reset();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!silentSince_) silentSince_ = now;
  else if (now - *silentSince_ >= kSilenceBeforeRest) Rest();
}

// Held, the device's lock keeps its thread asleep at the top of its loop;
// the mixer's own calls take the same lock, which this thread may take
// again, so they go on working while it rests. It is paused as well, so
// that SDL reports it as it is and any buffer it did mix would be silence.
void Audio::Rest() {
  if (resting_ || !device_) return;
  SDL_PauseAudioDevice(device_, 1);
  SDL_LockAudioDevice(device_);
  resting_ = true;
  silentSince_.reset();
}

void Audio::Wake() {
  if (!resting_) return;
  SDL_PauseAudioDevice(device_, 0);
  SDL_UnlockAudioDevice(device_);
  resting_ = false;
}

}  // namespace ideora
