/*
 * Plays one random effect from the object's list each time the object is enabled. The routine
 * checks the switch, the list and the asset system before the delay, then picks a name and leaves
 * loading, caching and playing to SfxManager.
 */
#include "ui/SoundManager.h"

#include "engine/assets/AssetSystem.h"
#include "engine/base/Random.h"
#include "foundation/DebugUtil.h"
#include "ui/SettingManager.h"
#include "ui/SfxManager.h"

bool SoundManager::AssetSystemReady() {
  const engine::AssetSystem* system = engine::AssetSystem::current();
  return system && system->hasCatalog();
}

void SoundManager::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(IePlay(), "IePlay");
}

engine::Routine SoundManager::IePlay() {
  const SettingManager* settings = SettingManager::Instance();
  // Checking isInit first avoids the debug text GetSettingValue writes before the switches exist.
  // The effect is skipped, not postponed.
  if (!settings || !settings->isInit || !settings->GetSettingValue(SettingType::Setting_SfxSound)) co_return;
  if (soundNames.empty()) {
    DebugUtil::DebugText("SoundManager: the sound list of " + gameObject()->name() + " is empty");
    co_return;
  }
  if (!AssetSystemReady()) {
    DebugUtil::DebugText("SoundManager: the asset system could not be initialised");
    co_return;
  }
  if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);
  const auto pick = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(soundNames.size())));
  // A name "Tap" becomes the address "Assets/Sound/Tap.wav".
  co_await SfxManager::IePlayAddress(std::string(prefix) + soundNames[pick] + suffix, volume);
}
