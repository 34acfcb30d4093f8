#pragma once
// The player's on/off switches; a switch's name is its save key.

#include "foundation/EnumNames.h"

GAME_ENUM(SettingType, Setting_SfxSound, Setting_BgmSound, Setting_Dialogue, Setting_Coupon, Setting_PowerSaving,
          Setting_Chat, Setting_Help)
