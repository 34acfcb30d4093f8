#pragma once
// The player's switches, one SettingData per SettingType, built once the first start has completed.

#include <deque>

#include "foundation/Singleton.h"
#include "ui/SettingData.h"

class SettingManager : public Singleton<SettingManager> {
 public:
  std::deque<::SettingData> SettingData;  // entry i has type i (a deque: an entry's event never moves)
  bool isInit = false;                    // the switches exist

  void Awake() override;  // starts the start-up routine: first start completed, then Build
  void Build();           // one switch per type, each loaded, then isInit
  // The switch of that type; false (with a debug text) when there is none, also before Build.
  bool GetSettingValue(SettingType type) const;
  ::SettingData* Find(SettingType type);  // the entry of that type, or none

 private:
  engine::Routine IeInit();
};
