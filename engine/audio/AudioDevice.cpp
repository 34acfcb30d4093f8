// Sections: device selection, headless device, SDL2_mixer device
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

// ---- device selection
namespace {
std::unique_ptr<AudioDevice>& slot() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<HeadlessAudioDevice>();
  return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() { return *slot(); }
void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
  slot() = device ? std::move(device) : std::make_unique<HeadlessAudioDevice>();
}

// ---- headless device
void HeadlessAudioDevice::Play(int voice, const AudioClip& clip, float volume, bool loop) {
  events_.push_back({Event::Play, voice, clip.name(), volume, loop});
}
void HeadlessAudioDevice::Stop(int voice) { events_.push_back({Event::Stop, voice, {}, 0, false}); }
void HeadlessAudioDevice::SetVolume(int voice, float volume) {
  events_.push_back({Event::Volume, voice, {}, volume, false});
}
std::vector<std::string> HeadlessAudioDevice::played() const {
  std::vector<std::string> out;
  for (const auto& e : events_)
    if (e.kind == Event::Play) out.push_back(e.clip);
  return out;
}

// ---- SDL2_mixer device: one mixer channel per playing voice. Effect chunks stay cached by file path;
// a looping clip (music, long) is decoded when played and freed when its voice stops. A file the mixer
// cannot decode is named in one warning and stays silent.
namespace {
class MixerDevice final : public AudioDevice {
 public:
  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [voice, playing] : channels_) Mix_FreeChunk(playing.loopChunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override {
    Stop(voice);
    if (clip.path().empty() || undecodable_.count(clip.path())) return;  // a silent clip, or a known bad file
    Mix_Chunk* chunk = nullptr;
    if (loop) {
      chunk = Load(clip.path());
    } else {
      Mix_Chunk*& cached = chunks_[clip.path()];
      if (!cached) cached = Load(clip.path());
      chunk = cached;
    }
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      if (loop) Mix_FreeChunk(chunk);
      return;
    }
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channels_[voice] = {channel, chunk, loop ? chunk : nullptr};
  }
  void Stop(int voice) override {
    if (auto it = channels_.find(voice); it != channels_.end()) {
      if (it->second.Holds()) Mix_HaltChannel(it->second.channel);
      Mix_FreeChunk(it->second.loopChunk);  // null for a cached effect
      channels_.erase(it);
    }
  }
  void SetVolume(int voice, float volume) override {
    if (auto it = channels_.find(voice); it != channels_.end() && it->second.Holds())
      Mix_Volume(it->second.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

 private:
  // A voice's mixer channel. An effect that ended by itself freed its channel, which the mixer may have
  // given to another voice since: only a channel still playing this voice's chunk is the voice's.
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    Mix_Chunk* loopChunk = nullptr;  // owned while the voice plays it
    bool Holds() const { return Mix_Playing(channel) && Mix_GetChunk(channel) == chunk; }
  };
  Mix_Chunk* Load(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      undecodable_.insert(path);
      Log::Warning("audio: cannot decode " + path + " - " + Mix_GetError());
    }
    return chunk;
  }
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, Playing> channels_;
  std::set<std::string> undecodable_;
};
}  // namespace

bool AudioDevice::UseMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("audio: mixer unavailable, staying silent");
    Use(nullptr);
    return false;
  }
  Mix_AllocateChannels(32);
  Use(std::make_unique<MixerDevice>());
  return true;
}

}  // namespace engine
