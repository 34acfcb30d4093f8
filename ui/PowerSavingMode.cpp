#include "ui/PowerSavingMode.h"

#include "engine/base/PlayerPrefs.h"

bool PowerSavingMode::PowerSaving() {
  if (isPowerSaving) return true;
  // Read straight from the store: the switch's row writes it; absent before the settings are first built.
  return !engine::PlayerPrefs::HasStore() || !engine::PlayerPrefs::GetBool("Setting_PowerSaving", false);
}
