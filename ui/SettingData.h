#pragma once
// One of the player's on/off switches.

#include "foundation/GameEvent.h"
#include "ui/SettingType.h"

class SettingData {
 public:
  SettingType settingType = SettingType::Setting_SfxSound;
  bool isSetting = true;  // the switch; every switch starts on
  GameEvent<> SettingEvent;  // raised when this switch flips

  bool IsSetting() const { return isSetting; }
  SettingType GetEnumType() const { return settingType; }
};
