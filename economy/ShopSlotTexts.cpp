/*
 * Turns a buy type, limit and saved entry into card texts and a cover state, and seconds left into
 * countdown texts. LimitView reads a missing entry as never bought; a limit that can lift again
 * only shows the cover, while a final one removes the card. Both countdown functions treat
 * negative time as zero and split the seconds by division and remainder.
 */
#include "economy/ShopSlotTexts.h"

namespace {
std::string N(int64_t n) { return std::to_string(n); }
std::string Pick(bool korean, std::string ko, std::string en) { return korean ? std::move(ko) : std::move(en); }
}  // namespace

ShopLimitView LimitView(ShopBuyType buyType, int limit, const ServerDataEntry* entry, bool running, bool korean) {
  const std::string l = N(limit);
  const std::string v = entry ? N(entry->value) : "0";
  const std::string purchasable = Pick(korean, "구매가능", "Purchasable");
  const std::string limited = Pick(korean, "구매제한", "Purchase Limit");
  switch (buyType) {
    case ShopBuyType::once:
      // An entry's mere presence means bought here; neither its value nor the limit is read.
      if (entry) return {Pick(korean, "구매완료", "Purchased"), Pick(korean, "계정당 1/1", "1/1 per account"), ShopCover::Removed};
      return {Pick(korean, "1회구매가능", "One-time Purchase"), Pick(korean, "계정당 0/1", "0/1 per account"),
              ShopCover::Unchanged};
    case ShopBuyType::dayCount:
      if (entry && entry->value >= limit) return {limited, limited, ShopCover::Shown};
      return {purchasable + " " + v + "/" + l, Pick(korean, "일일 ", "Daily ") + v + "/" + l, ShopCover::Hidden};
    case ShopBuyType::none: return {purchasable, purchasable, ShopCover::Unchanged};
    case ShopBuyType::allCount:
      if (!entry) return {purchasable + "0/" + l, Pick(korean, "계정 0/", "Account 0/") + l, ShopCover::Hidden};
      // With a limit of 3, a value of 2 still gives "Purchasable 2/3", and a value of 3 removes
      // the card.
      if (entry->value >= limit) return {limited, v + "/" + l, ShopCover::Removed};
      return {purchasable + " " + v + "/" + l, Pick(korean, "계정 ", "Account ") + v + "/" + l, ShopCover::Hidden};
    case ShopBuyType::expire:
      // An entry whose time has run out can be bought again, so it falls through to the 0/limit
      // text.
      if (entry && running) return {limited, Pick(korean, "시간제한", "Time Limit"), ShopCover::Shown};
      return {purchasable, Pick(korean, "시간제한 0/", entry ? "Time Limit 0/" : "Time Limit  0/") + l, ShopCover::Hidden};
  }
  return {};
}

std::string DayLimitCover(int64_t secondsToMidnight, bool korean, bool ticking) {
  const int64_t s = secondsToMidnight < 0 ? 0 : secondsToMidnight;
  // Hours wrap at 24 but the total does not: 3725 seconds give 1, 2, 5 and a total of 1, while
  // 90000 give hour 1 and a total of 25.
  const std::string h = N(s / 3600 % 24), m = N(s / 60 % 60), sec = N(s % 60), total = N(s / 3600);
  if (korean) return "구매제한\n" + h + "시간 " + m + "분 " + sec + "초\n(" + total + "시간 남음)";
  return "Purchase Limit\n" + h + "h " + m + "m " + sec + "s\n(" + total + (ticking ? "h left)" : "Time Remaining)");
}

std::string ExpiryCover(int64_t secondsLeft, bool korean, bool ticking) {
  const int64_t s = secondsLeft < 0 ? 0 : secondsLeft;
  // 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, with a total of 26 hours; ticking
  // in English that reads "1d 2:3:4 Left", without padding zeros.
  const std::string d = N(s / 86400), h = N(s / 3600 % 24), m = N(s / 60 % 60), sec = N(s % 60), total = N(s / 3600);
  if (ticking)
    return korean ? "구매제한\n" + d + "일 " + h + ":" + m + ":" + sec + " 남음\n(" + total + "시간 남음)"
                  : "Purchase Limit\n" + d + "d " + h + ":" + m + ":" + sec + " Left\n(" + total + "h left)";
  return korean ? "구매제한\n" + d + "일 " + h + "시간 " + m + "분 남음\n(" + total + "시간 남음)"
                : "Purchase Limit\n" + d + "days " + h + "h " + m + "m Left\n(" + total + "time Left)";
}
