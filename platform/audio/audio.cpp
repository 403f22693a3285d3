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
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
    log_.Warning(std::string("Sound is off: the audio device could not be opened (") + Mix_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(0);  // channels are handed out per source, see AcquireChannel
  deviceTaken = true;
  open_ = true;
  clips_.clear();  // entries found while silent hold nothing to play
  return true;
}

void Audio::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();  // the chunks go before the mixer that decoded them
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  channelCount_ = 0;
  freeChannels_.clear();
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
}

void Audio::Stop(int channel) {
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

bool Audio::IsPlaying(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

}  // namespace ideora
