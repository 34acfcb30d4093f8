#pragma once
// The player's switches, one entry per SettingType. For now each switch holds its default (on) from the
// manager's creation; saving and the settings screen come with the interface shell.

#include <deque>

#include "foundation/Singleton.h"
#include "ui/SettingData.h"

class SettingManager : public Singleton<SettingManager> {
 public:
  std::deque<::SettingData> SettingData;  // entry i has type i (a deque: an entry's event never moves)
  bool isInit = false;

  void Awake() override;                          // builds the switches and raises isInit
  bool GetSettingValue(SettingType type) const;   // the switch of that type; false when there is none
};
