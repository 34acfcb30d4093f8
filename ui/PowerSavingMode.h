#pragma once
// Whether the battle skips its cosmetic work (numbers, hit and death effects): while the sleep screen is
// open, or while the low-spec switch is on (its saved "Setting_PowerSaving" is false or absent).

class PowerSavingMode {
 public:
  static inline bool isPowerSaving = false;  // the sleep screen is open

  static bool PowerSaving();  // one flag test and one preference read
};
