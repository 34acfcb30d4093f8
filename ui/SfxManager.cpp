/*
 * Plays sound effects on a fixed pool of audio sources and loads clips by address through the
 * asset system. IePlayAddress looks in AssetManager's clip cache first; on a miss it awaits
 * IeLoadClip, caches the clip and hands it to FxAudioPlay, which takes a free source or drops the
 * sound. Failed addresses are remembered in the manager, so they are not loaded again while it
 * lives. The static routines look the managers up again after a wait, because a scene change may
 * have removed them meanwhile.
 */
#include "ui/SfxManager.h"

#include <exception>

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "foundation/AssetManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObjectCreator.h"

void SfxManager::Awake() {
  Singleton<SfxManager>::Awake();
  // A throw while sources are being added does not end Awake: the sources added before it stay in
  // the pool, and soundPlay is still read below.
  try {
    SetAudio();
  } catch (const std::exception& e) {
    DebugUtil::DebugText(std::string("Initialization failed: ") + e.what());
  }
  soundPlay = engine::PlayerPrefs::HasStore() && engine::PlayerPrefs::HasKey(kFxSoundSettingKey)
                  ? engine::PlayerPrefs::GetBool(kFxSoundSettingKey, true)
                  : true;
}

void SfxManager::SetAudio() {
  audioSources.clear();
  for (int i = 0; i < channels; ++i) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>(nullptr, false);
    source->SetVolume(0.5f);
    audioSources.push_back(source);
  }
}

engine::AudioSource* SfxManager::FindFreeAudioSource() const {
  // A source that has been destroyed reads as null through its reference and is passed over.
  for (const auto& ref : audioSources)
    if (engine::AudioSource* source = ref.get(); source && !source->isPlaying()) return source;
  return nullptr;
}

void SfxManager::FxAudioPlay(std::shared_ptr<engine::AudioClip> clip, float volume) {
  if (!soundPlay) return;
  if (!clip) {
    DebugUtil::DebugText("AudioClip이 null입니다. 재생할 수 없습니다.");
    return;
  }
  engine::AudioSource* source = FindFreeAudioSource();
  // No playing sound is cut short to make room: with 8 channels, a ninth effect requested while
  // eight still play is dropped.
  if (!source) {
    DebugUtil::DebugText("재생 가능한 AudioSource가 없습니다.");
    return;
  }
  source->clip = std::move(clip);
  source->SetVolume(volume);
  source->Play();
}

engine::Routine SfxManager::IePlayAddress(std::string address, float volume) {
  if (AssetManager* assets = AssetManager::Instance())
    if (auto it = assets->cachedSounds.find(address); it != assets->cachedSounds.end()) {
      if (SfxManager* sfx = SfxManager::Instance()) sfx->FxAudioPlay(it->second, volume);
      co_return;
    }
  ClipLoad load = co_await IeLoadClip(address, false);
  if (!load.clip) {
    if (load.firstFailure) engine::Log::Warning("sound: cannot play " + address + " - " + load.error);
    co_return;
  }
  // Cached before playing and regardless of soundPlay: even when FxAudioPlay then stays silent or
  // finds no free source, the next request for this address needs no load.
  if (AssetManager* assets = AssetManager::Instance()) assets->cachedSounds[address] = load.clip;
  if (SfxManager* sfx = SfxManager::Instance()) sfx->FxAudioPlay(load.clip, volume);
}

engine::Task<SfxManager::ClipLoad> SfxManager::IeLoadClip(std::string address, bool releaseHandle) {
  if (const SfxManager* sfx = SfxManager::Instance(); sfx && sfx->_unplayable.count(address)) co_return ClipLoad{};
  ClipLoad load;
  if (engine::AssetSystem* system = engine::AssetSystem::current()) {
    auto op = system->LoadAsync<engine::AudioClipAsset>(address, /*logFailure=*/false);  // the caller's one line
    co_await op;
    if (const engine::AudioClipAsset* asset = op->succeeded() ? op->asset() : nullptr) {
      std::string why;
      load.clip = engine::AudioClip::FromFile(asset->file.string(), &why);
      if (!load.clip) load.error = asset->file.string() + ": " + why;
    } else {
      load.error = op->error();
    }
    // A handle is kept only for a clip that plays; the system may have gone while the load ran.
    if (releaseHandle || !load.clip)
      if (engine::AssetSystem* now = engine::AssetSystem::current(); now == system) now->Release(op);
  } else {
    load.error = "no asset system";
  }
  if (load.clip) co_return load;
  // The scene may have changed while the load ran: look the manager up again.
  if (SfxManager* sfx = SfxManager::Instance())
    load.firstFailure = sfx->_unplayable.insert(address).second;
  else
    load.firstFailure = true;
  // Two loads of the same bad address can overlap and both get this far. The insert reports true
  // to the first and false to the second, so a single warning is logged. Without a manager nothing
  // can be remembered, and the failure counts as a first one.
  co_return load;
}

// ---- what foundation asks of the sound effects: the player its object creation plays sounds through
namespace {
// The hook is filled during static initialisation, before any manager is needed; the routine finds
// the managers itself when it runs.
[[maybe_unused]] const bool kServesFoundation = (ObjectCreator::playSfxAddress = &SfxManager::IePlayAddress, true);
}  // namespace
