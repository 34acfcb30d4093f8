#pragma once
// How often a shop or ad product may be bought: once, a number a day, without limit, a number in all, or
// until it expires.

#include "foundation/EnumNames.h"

GAME_ENUM(ShopBuyType, once, dayCount, none, allCount, expire)
