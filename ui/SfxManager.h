#pragma once
// The fixed set of audio sources every sound effect plays on, and the one way an effect is played by its
// address: from the clip cache, else loaded once, cached and played.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class SfxManager : public Singleton<SfxManager> {
 public:
  static constexpr const char* kFxSoundSettingKey = "FxSoundSetting";  // read, never written by the game

  int channels = 8;                                            // sources made at creation
  std::vector<engine::Ref<engine::AudioSource>> audioSources;  // on this manager's own object
  bool soundPlay = true;                                       // false silences every effect

  void Awake() override;  // adds the sources (volume 0.5, no automatic play), then reads "FxSoundSetting"
  // Plays the clip at that volume on the first source not playing; dropped when none is free.
  void FxAudioPlay(std::shared_ptr<engine::AudioClip> clip, float volume);
  engine::AudioSource* FindFreeAudioSource() const;  // none when every source is playing

  // Plays the effect at a sound address ("Assets/Sound/<name>.wav") at that volume: the cached clip, or
  // the clip loaded by address (its load handle kept so it stays loaded) and cached first. A failed load
  // plays nothing and says so in a debug text naming the address.
  static engine::Routine IePlayAddress(std::string address, float volume);

 private:
  void SetAudio();
};
