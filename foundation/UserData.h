#pragma once
// The data holder's user record: the quality and frame-rate choices of this run (in memory only; every
// start begins from the holder's values). Nothing else of the game reads it.

#include <string>

// The kind of a display choice.
enum class QualitySettingType { Quality = 0, Frame = 1 };

// The two display choices, 1 to 3 each; 0 is unset.
struct SettingData1 {
  int Quality = 0;
  int Frame = 0;

  // Applies the stored choice of that kind: Quality makes entry Quality - 1 of the data holder's presets
  // the renderer's (a value outside 1..3 is logged once and applies nothing); Frame sets 30, 45 or 60 frames
  // a second for 1, 2 or 3 and leaves other values. Another kind throws std::out_of_range.
  void Setting(QualitySettingType type) const;
  void Initialization();  // unset values become 1, then both apply
};

class UserData {
 public:
  SettingData1 settingData1;

  std::string ToJson() const;  // logs and returns the JSON of an empty wrapper object, "{}"
};
