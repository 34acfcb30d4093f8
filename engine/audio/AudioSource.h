#pragma once
// A sound player on an object. It plays its clip once or in a loop, at a volume, possibly muted (a muted
// source goes on playing silently, so unmuting does not restart it). Playback time runs on unscaled time.
// With playOnAwake it starts its clip whenever it is enabled.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

class AudioSource : public Component {
 public:
  explicit AudioSource(std::shared_ptr<AudioClip> c = nullptr, bool playOnAwake_ = true)
      : clip(std::move(c)), playOnAwake(playOnAwake_) {}
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;  // read by Play
  bool playOnAwake;
  bool loop = false;

  void Play();                      // from the start (a playing source restarts)
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // seconds into the clip
  float volume() const { return volume_; }
  void SetVolume(float v);          // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int voice() const { return static_cast<int>(id().index); }
  float volume_ = 1;
  bool mute_ = false;
  bool playing_ = false;
  float time_ = 0;
};

// A volume fade on a source, bound to it.
Tween DOFade(AudioSource& source, float volume, float duration);

}  // namespace engine
