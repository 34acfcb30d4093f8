#pragma once
// The data holder's user record: the quality and frame-rate choices of this run (in memory only; every
// start begins from the holder's values). Nothing else of the game reads it.

#include <string>

// The two display choices, 1 to 3 each; 0 is unset.
struct SettingData1 {
  int Quality = 0;
  int Frame = 0;
};

class UserData {
 public:
  SettingData1 settingData1;

  std::string ToJson() const;  // logs and returns the JSON of an empty wrapper object, "{}"
};
