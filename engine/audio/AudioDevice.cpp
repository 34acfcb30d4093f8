// Sections: device selection, headless device, SDL2_mixer device
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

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

// ---- SDL2_mixer device: one mixer channel per playing voice, chunks cached by file path.
namespace {
class MixerDevice final : public AudioDevice {
 public:
  ~MixerDevice() override {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override {
    Stop(voice);
    if (clip.path().empty()) return;  // a silent clip
    Mix_Chunk*& chunk = chunks_[clip.path()];
    if (!chunk) chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channels_[voice] = channel;
  }
  void Stop(int voice) override {
    if (auto it = channels_.find(voice); it != channels_.end()) {
      Mix_HaltChannel(it->second);
      channels_.erase(it);
    }
  }
  void SetVolume(int voice, float volume) override {
    if (auto it = channels_.find(voice); it != channels_.end())
      Mix_Volume(it->second, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }

 private:
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channels_;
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
