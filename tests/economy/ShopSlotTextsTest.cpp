// A shop card's limit texts: each buy type's rows in both languages, and the covers' countdowns.

#include "economy/ShopSlotTexts.h"

#include <gtest/gtest.h>

namespace {

// Each row sets one buy type in one purchase state, and LimitView is asked for it in both
// languages with a limit of 3. A null entry is an item with no purchase record, which the texts
// count as 0 bought.
TEST(ShopSlotTexts, EachBuyTypeRowInBothLanguages) {
  // Against the limit of 3, one is a record under it and three is a record exactly at it. The once
  // type does not use that limit and reads 1/1.
  const ServerDataEntry one{1, std::nullopt, std::nullopt}, three{3, std::nullopt, std::nullopt};
  struct Case {
    const char* name;
    ShopBuyType type;
    const ServerDataEntry* entry;
    bool running;
    ShopLimitView ko, en;
  };
  using C = ShopCover;
  // The strings are compared exactly, so spacing counts: allCount has no space in 구매가능0/3 without
  // an entry but has one in 구매가능 1/3 with it, and the English text of an expire item not bought
  // has two spaces before 0/3. A lapsed expire record reads 0/3 although its value is 1.
  const Case cases[] = {
      {"once bought", ShopBuyType::once, &one, false,
       {"구매완료", "계정당 1/1", C::Removed}, {"Purchased", "1/1 per account", C::Removed}},
      {"once not bought", ShopBuyType::once, nullptr, false,
       {"1회구매가능", "계정당 0/1", C::Unchanged}, {"One-time Purchase", "0/1 per account", C::Unchanged}},
      {"dayCount not bought", ShopBuyType::dayCount, nullptr, false,
       {"구매가능 0/3", "일일 0/3", C::Hidden}, {"Purchasable 0/3", "Daily 0/3", C::Hidden}},
      {"dayCount at its limit", ShopBuyType::dayCount, &three, false,
       {"구매제한", "구매제한", C::Shown}, {"Purchase Limit", "Purchase Limit", C::Shown}},
      {"dayCount under it", ShopBuyType::dayCount, &one, false,
       {"구매가능 1/3", "일일 1/3", C::Hidden}, {"Purchasable 1/3", "Daily 1/3", C::Hidden}},
      {"none", ShopBuyType::none, &three, false,
       {"구매가능", "구매가능", C::Unchanged}, {"Purchasable", "Purchasable", C::Unchanged}},
      {"allCount at its limit", ShopBuyType::allCount, &three, false,
       {"구매제한", "3/3", C::Removed}, {"Purchase Limit", "3/3", C::Removed}},
      {"allCount under it", ShopBuyType::allCount, &one, false,
       {"구매가능 1/3", "계정 1/3", C::Hidden}, {"Purchasable 1/3", "Account 1/3", C::Hidden}},
      {"allCount not bought", ShopBuyType::allCount, nullptr, false,
       {"구매가능0/3", "계정 0/3", C::Hidden}, {"Purchasable0/3", "Account 0/3", C::Hidden}},
      {"expire running", ShopBuyType::expire, &one, true,
       {"구매제한", "시간제한", C::Shown}, {"Purchase Limit", "Time Limit", C::Shown}},
      {"expire lapsed", ShopBuyType::expire, &one, false,
       {"구매가능", "시간제한 0/3", C::Hidden}, {"Purchasable", "Time Limit 0/3", C::Hidden}},
      {"expire not bought", ShopBuyType::expire, nullptr, false,
       {"구매가능", "시간제한 0/3", C::Hidden}, {"Purchasable", "Time Limit  0/3", C::Hidden}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool korean : {true, false}) {
      const ShopLimitView got = LimitView(c.type, 3, c.entry, c.running, korean);
      const ShopLimitView& want = korean ? c.ko : c.en;
      EXPECT_EQ(got.countText, want.countText);
      EXPECT_EQ(got.infoText, want.infoText);
      EXPECT_EQ(got.cover, want.cover);
    }
  }
}

TEST(ShopSlotTexts, CoversCountDownInWholeUnits) {
  // This is 18429 seconds. The whole units are 5, 7 and 9, and the bracketed total is 18429 / 3600
  // cut down to 5.
  const int64_t toMidnight = 5 * 3600 + 7 * 60 + 9;
  EXPECT_EQ(DayLimitCover(toMidnight, true, false), "구매제한\n5시간 7분 9초\n(5시간 남음)");
  EXPECT_EQ(DayLimitCover(toMidnight, false, false), "Purchase Limit\n5h 7m 9s\n(5Time Remaining)");
  EXPECT_EQ(DayLimitCover(toMidnight, false, true), "Purchase Limit\n5h 7m 9s\n(5h left)");
  // This is 183845 seconds, and the bracketed total is 2 * 24 + 3 = 51 hours with the rest
  // dropped. The last flag picks the form: without it the seconds are left out, with it they
  // follow as 3:4:5 without padding.
  const int64_t left = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;
  EXPECT_EQ(ExpiryCover(left, true, false), "구매제한\n2일 3시간 4분 남음\n(51시간 남음)");
  EXPECT_EQ(ExpiryCover(left, false, false), "Purchase Limit\n2days 3h 4m Left\n(51time Left)");
  EXPECT_EQ(ExpiryCover(left, true, true), "구매제한\n2일 3:4:5 남음\n(51시간 남음)");
  EXPECT_EQ(ExpiryCover(left, false, true), "Purchase Limit\n2d 3:4:5 Left\n(51h left)");
  EXPECT_EQ(ExpiryCover(-3, false, true), "Purchase Limit\n0d 0:0:0 Left\n(0h left)") << "never below zero";
}

}  // namespace
