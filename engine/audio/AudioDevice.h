#pragma once
// Where sound goes. Headless by default: nothing is heard, every call is recorded so a test can assert
// what played. A window run switches to the SDL2_mixer device with UseMixer().

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void Play(int voice, const AudioClip& clip, float volume, bool loop) = 0;  // voice: a source's id
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;  // 0..1, mute already applied

  static AudioDevice& Current();                        // the headless device unless replaced
  static void Use(std::unique_ptr<AudioDevice> device); // null goes back to a fresh headless device
  static bool UseMixer();                               // opens SDL2_mixer; false (and headless) on failure
};

// Records instead of playing.
class HeadlessAudioDevice final : public AudioDevice {
 public:
  struct Event {
    enum Kind { Play, Stop, Volume } kind;
    int voice;
    std::string clip;  // for Play
    float volume;
    bool loop;
  };
  void Play(int voice, const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  const std::vector<Event>& events() const { return events_; }
  std::vector<std::string> played() const;  // clip names in play order
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace engine
