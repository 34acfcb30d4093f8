#pragma once
// The fixed set of audio sources every sound effect plays on.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "foundation/Singleton.h"

class SfxManager : public Singleton<SfxManager> {
 public:
  int channels = 8;                                          // sources made at creation
  std::vector<engine::Ref<engine::AudioSource>> audioSources;  // on this manager's own object
  bool soundPlay = true;                                     // false silences every effect

  void Awake() override;  // adds the sources (volume 0.5, no automatic play)
  // Plays the clip at that volume on the first source not playing; dropped when none is free.
  void FxAudioPlay(std::shared_ptr<engine::AudioClip> clip, float volume);
  engine::AudioSource* FindFreeAudioSource() const;  // none when every source is playing
};
