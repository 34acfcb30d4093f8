#include "ui/SettingManager.h"

#include <string>

#include "foundation/DebugUtil.h"

void SettingManager::Awake() {
  Singleton<SettingManager>::Awake();
  SettingData.clear();
  for (int i = 0; i < EnumCount<SettingType>(); ++i) {
    ::SettingData& data = SettingData.emplace_back();
    data.settingType = static_cast<SettingType>(i);
  }
  isInit = true;
}

bool SettingManager::GetSettingValue(SettingType type) const {
  for (const ::SettingData& data : SettingData)
    if (data.settingType == type) return data.isSetting;
  DebugUtil::DebugText("해당 SettingType(" + EnumToString(type) + ")을 찾을 수 없습니다.");
  return false;
}
