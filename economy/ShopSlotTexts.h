#pragma once
// What a shop card shows of its product's limit: the count and info texts, what happens to its cover, and the
// cover's countdown texts, in Korean or English. Pure, so each buy type's rows can be read on their own.

#include <cstdint>
#include <string>

#include "foundation/ShopBuyType.h"
#include "server/PlayFabUtil.h"

enum class ShopCover { Unchanged, Hidden, Shown, Removed };  // Removed: the card leaves the shop's list

struct ShopLimitView {
  std::string countText;  // on the buy button's counter
  std::string infoText;   // under the title
  ShopCover cover = ShopCover::Unchanged;
};

// The view of a product bought as `entry` says (none: never bought); `running` tells whether its expiry lies
// after now. A dayCount entry is read as reset already when it was last bought before today.
ShopLimitView LimitView(ShopBuyType buyType, int limit, const ServerDataEntry* entry, bool running, bool korean);

// The covers' countdowns, from whole seconds left. `ticking` is the per-second form of the running card.
std::string DayLimitCover(int64_t secondsToMidnight, bool korean, bool ticking);
std::string ExpiryCover(int64_t secondsLeft, bool korean, bool ticking);
