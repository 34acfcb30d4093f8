#pragma once
// One of the player's on/off switches, saved under its type's name through the save layer.

#include <string>

#include "foundation/GameEvent.h"
#include "foundation/SettingType.h"

class SettingData {
 public:
  SettingType settingType = SettingType::Setting_SfxSound;
  bool isSetting = true;     // the switch
  GameEvent<> SettingEvent;  // raised when this switch flips (after the bus's SettingEvent)

  bool IsSetting() const { return isSetting; }
  SettingType GetEnumType() const { return settingType; }

  // Takes type `index`; a first run writes the key true (so the whole-save export carries it), then the
  // switch is read back. A key holding another kind of value reads as on.
  void Init(int index);
  void ToggleSetting();  // flips, saves at once, then raises the bus's SettingEvent and its own
  std::string Key() const;
};
