#pragma once
// On interface and effect objects: each time the object is enabled it plays one effect picked at random
// from its list, after a short delay, when the sound-effect switch is on. Clips load once by address and
// play from the cache after that.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class SoundManager : public engine::Component {
 public:
  static constexpr const char* prefix = "Assets/Sound/";
  static constexpr const char* suffix = ".wav";

  std::vector<std::string> soundNames;  // set on the object
  float delayTime = 0.1f;               // seconds of game time before the effect
  float volume = 0.5f;

  void OnEnable() override;  // stops its routine and starts the play routine

  // Whether the content catalogue is there to load from; false makes this object give up and the next
  // enabled one try again.
  static bool AssetSystemReady();

 private:
  engine::Routine IePlay();
};
