#pragma once
// How a shop product is paid for.

#include "foundation/EnumNames.h"

GAME_ENUM(ShopPayType, Price, Gem, Ads, EventReward)
