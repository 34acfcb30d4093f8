#include "ui/SfxManager.h"

#include "foundation/DebugUtil.h"

void SfxManager::Awake() {
  Singleton<SfxManager>::Awake();
  audioSources.clear();
  for (int i = 0; i < channels; ++i) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>(nullptr, false);
    source->SetVolume(0.5f);
    audioSources.push_back(source);
  }
}

engine::AudioSource* SfxManager::FindFreeAudioSource() const {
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
  if (!source) {
    DebugUtil::DebugText("재생 가능한 AudioSource가 없습니다.");
    return;
  }
  source->clip = std::move(clip);
  source->SetVolume(volume);
  source->Play();
}
