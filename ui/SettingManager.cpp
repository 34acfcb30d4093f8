/*
 * Loads the player's switches after the first start, answers for them and flips them. Awake starts
 * a routine that waits, then Build makes one entry per enum value and signals that the manager is
 * ready; until then a lookup finds no entry and reads as off. A flip travels from the entry to the
 * save layer, then to the event bus and last to the entry's own listeners.
 */
#include "ui/SettingManager.h"

#include <string>

#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "foundation/Admin.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"

// ---- SettingData

std::string SettingData::Key() const { return EnumToString(settingType); }

void SettingData::Init(int index) {
  settingType = static_cast<SettingType>(index);
  const std::string key = Key();
  if (!ObscuredPrefsManager::HasKey(key)) ObscuredPrefsManager::Set<bool>(key, true);
  const bool wrongKind = engine::PlayerPrefs::HasStore() &&
                         engine::PlayerPrefs::Store().KindOf(key) == engine::PreferenceKind::String;
  isSetting = wrongKind ? true : ObscuredPrefsManager::Get<bool>(key, true);
}

void SettingData::ToggleSetting() {
  isSetting = !isSetting;
  // Saved before either event is raised, so a listener that reads the stored value back finds the
  // new one.
  ObscuredPrefsManager::Set<bool>(Key(), isSetting);
  if (EventManager* bus = EventManager::Instance()) bus->SettingEvent.Invoke(settingType, isSetting);
  SettingEvent.Invoke();
}

// ---- SettingManager

void SettingManager::Awake() {
  Singleton<SettingManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine SettingManager::IeInit() {
  co_await Admin::WaitFirstStart();
  Build();
}

void SettingManager::Build() {
  // A second Build starts over instead of appending a second set. Pointers that Find gave out
  // earlier are dead from here on.
  SettingData.clear();
  for (int i = 0; i < EnumCount<SettingType>(); ++i) SettingData.emplace_back().Init(i);
  // Set before the signal, so code woken by it finds the full list and isInit already true.
  isInit = true;
  ManagerReady<SettingManager>().Raise(this);
}

::SettingData* SettingManager::Find(SettingType type) {
  for (::SettingData& data : SettingData)
    if (data.settingType == type) return &data;
  return nullptr;
}

bool SettingManager::GetSettingValue(SettingType type) const {
  for (const ::SettingData& data : SettingData)
    if (data.settingType == type) return data.isSetting;
  DebugUtil::DebugText("해당 SettingType(" + EnumToString(type) + ")을 찾을 수 없습니다.");
  return false;
}

// ---- what foundation asks of the settings: the sound-effect switch its object creation plays sounds by
namespace {
// Assigned during static initialisation; the comma's true only gives the constant its value. The
// manager is looked up at each call, and none reads as off.
[[maybe_unused]] const bool kServesFoundation = (ObjectCreator::sfxSwitchOn = [] {
  const SettingManager* settings = SettingManager::Instance();
  return settings && settings->GetSettingValue(SettingType::Setting_SfxSound);
}, true);
}  // namespace
