#pragma once
// The fixed set of audio sources every sound effect plays on, and the one way an effect is played by its
// address: from the clip cache, else loaded once, cached and played.

#include <memory>
#include <set>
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
  // the clip loaded by address (its load handle kept so it stays loaded) and cached first. An address
  // that cannot be played logs one warning naming it and why, and stays silent from then on.
  static engine::Routine IePlayAddress(std::string address, float volume);

  // What loading a sound address gave: the clip, or none and why. `firstFailure` is set the first time an
  // address fails in this scene (its one line is due); a known failure is answered at once, without a load.
  struct ClipLoad {
    std::shared_ptr<engine::AudioClip> clip;
    std::string error;
    bool firstFailure = false;
  };
  // Loads the clip at an address (an effect or a music track) through the asset system. The load handle
  // is given back when `releaseHandle`, else kept so the clip stays loaded.
  static engine::Task<ClipLoad> IeLoadClip(std::string address, bool releaseHandle);

 private:
  void SetAudio();
  std::set<std::string> _unplayable;  // addresses that failed to load: missing, damaged or not a sound
};
