/*
 * Keeps one audio source in step with the BGM switch and changes its track through coroutines.
 * Once the settings are ready, SetEvent subscribes to the switch and the stage transitions, and
 * IeInit requests the first track. Requests go through LoadBgm, which stops the running change
 * before starting another. Muting and fading are independent, so a fade proceeds while the switch
 * is off.
 */
#include "ui/BgmManager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "foundation/DebugUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/StageTransition.h"
#include "ui/SettingManager.h"
#include "ui/SfxManager.h"

namespace {
bool SettingsReady() {
  const SettingManager* settings = SettingManager::Instance();
  return settings && settings->isInit;
}
bool SameName(const std::string& a, const std::string& b) {
  // The size check comes first because std::equal reads as many characters from b as a has. The
  // unsigned char parameters keep tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void BgmManager::Awake() {
  Singleton<BgmManager>::Awake();
  // Read before any fade changes it, as later fades return to this value.
  if (engine::AudioSource* source = audioSource.get()) volume = source->volume();
  StartCoroutine(IeInit(), "IeInit");
}

void BgmManager::Start() {
  if (SettingsReady()) SetEvent();
}

engine::Routine BgmManager::IeInit() {
  co_await WaitReady<SettingManager>();
  // Applies the mute state before the first track is requested.
  SetEvent();
  LoadBgm(kBattleBgm);
}

void BgmManager::SetEvent() {
  // Start and IeInit can both get here, so the old listener is removed before a new one is added.
  // The stage transition is subscribed once, guarded by its pointer.
  if (_settingEvent && _settingSubscription) _settingEvent->RemoveListener(_settingSubscription);
  _settingEvent = nullptr;
  _settingSubscription = {};
  if (SettingManager* settings = SettingManager::Instance())
    if (::SettingData* bgm = settings->Find(SettingType::Setting_BgmSound)) {
      GetSound();
      _settingEvent = &bgm->SettingEvent;
      _settingSubscription = _settingEvent->AddListener(this, &BgmManager::GetSound);
    }
  if (!_stageTransition)
    if ((_stageTransition = StageTransition::Find()))
      _stageTransition->AddListener(this, [this](StageData data) { OnStageTransition(data); });
}

void BgmManager::GetSound() {
  const SettingManager* settings = SettingManager::Instance();
  // Without settings the switch counts as off and the source is muted.
  const bool on = settings && settings->GetSettingValue(SettingType::Setting_BgmSound);
  if (engine::AudioSource* source = audioSource.get()) source->SetMute(!on);
}

void BgmManager::OnStageTransition(const StageData& data) {
  // Dungeons and normal stages keep the current track; a type not listed falls out of the switch
  // to the error below.
  switch (data.stageType) {
    case Dev::StageType::BossStage:
      LoadBgm(kBattleBgm);
      return;
    case Dev::StageType::Normal:
    case Dev::StageType::DungeonCandy:
    case Dev::StageType::DungeonSlotMachineCoin:
    case Dev::StageType::DungeonGold:
    case Dev::StageType::DungeonClass:
    case Dev::StageType::DungeonDamageRank:
    case Dev::StageType::DungeonDefence:
      return;
  }
  engine::Log::Error("<color=red>BgmManager: no music rule for stage type " +
                     std::to_string(static_cast<int>(data.stageType)) + "</color>");
}

void BgmManager::LoadBgm(const std::string& address) {
  if (_change.IsRunning()) StopCoroutine(_change);
  _change = StartCoroutine(IeLoadBgm(address));
}

engine::Routine BgmManager::IeFade(float from, float to) {
  float elapsed = 0;
  while (elapsed < kFadeSeconds) {
    co_await engine::WaitForNextFrame{};
    elapsed += engine::Time::deltaTime();
    // Clamped so a long frame cannot overshoot. Fading from 0.8 to 0, the volume after 0.25 s is
    // 0.6.
    const float t = std::clamp(elapsed / kFadeSeconds, 0.0f, 1.0f);
    if (engine::AudioSource* source = audioSource.get()) source->SetVolume(from + (to - from) * t);
  }
  if (engine::AudioSource* source = audioSource.get()) source->SetVolume(to);
}

// Takes the address by value, since the coroutine outlives the caller's string.
engine::Routine BgmManager::IeLoadBgm(std::string address) {
  engine::AudioSource* source = audioSource.get();
  if (!source) {
    co_return;
  }
  if (source->clip && SameName(source->clip->name(), address)) {
    DebugUtil::DebugText("이미 재생중인 BGM과 동일합니다: " + address);
    // A replaced change may have left the track half faded: bring it back.
    if (source->volume() != volume) co_await IeFade(source->volume(), volume);
    co_return;
  }
  // Starts at the current volume, so a change that replaces a half-finished one makes no jump.
  if (source->clip && source->isPlaying()) co_await IeFade(source->volume(), 0);
  SfxManager::ClipLoad load = co_await SfxManager::IeLoadClip(address, true);  // the clip keeps its file
  // Fetched again because the source may have gone during the fade or the load.
  source = audioSource.get();
  if (!source) co_return;
  if (!load.clip) {
    if (load.firstFailure) engine::Log::Error("<color=red>BGM 로드 실패: " + address + " - " + load.error + "</color>");
    co_await IeFade(source->volume(), volume);  // the old track plays on at its volume
    co_return;
  }
  source->clip = load.clip;
  source->Play();
  co_await IeFade(0, volume);
}
