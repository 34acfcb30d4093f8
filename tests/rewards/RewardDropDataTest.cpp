// The local grant: a list merged by kind and cat, scaled, granted into the wallet and the cat collection, and
// shown; cat data resolved, copies counted.

#include "rewards/RewardDropData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/Random.h"
#include "rewards/Popup_Reward.h"
#include "rewards/RebuildItemResults.h"
#include "tests/pets/CatsFixture.h"
#include "tests/rewards/RewardScene.h"

namespace {

using RT = Dev::RewardType;
using Grade = Dev::PetGradeType;

// Follows a local reward from its entries to the wallet, the cat collection and the popup. The
// first tests call RebuildItemResults directly, for merging a list and for resolving a cat's
// group, grade and copies. The later ones grant through RewardDropData, which relies on the same
// resolving, and check all three places. The fixed seeds make random draws repeatable.
ItemResultDataPtr Entry(RT type, double amount, std::optional<std::string> data = std::nullopt) {
  return std::make_shared<ItemResultData>(type, BigDouble(amount), std::move(data));
}
ItemResultDataPtr Cat(double copies, const std::string& data) { return Entry(RT::CatItem, copies, data); }

class LocalGrant : public RewardScene<CatsFixture> {
 protected:
  void SetUp() override {
    RewardScene<CatsFixture>::SetUp();
    Species(10);
    LoadCats(tables);
    engine::Random::InitState(7);
  }
};

TEST_F(LocalGrant, ListsMergeByKindThenByCatAndOnlyGoodsScale) {
  struct Row {
    RT type;
    double amount;
    std::optional<std::string> data;
  };
  struct Case {
    const char* name;
    std::vector<ItemResultDataPtr> entries;
    float scale;
    std::vector<Row> rows;
  };
  const std::string as = R"({"group":"A","grade":"S"})";
  // Gold 100 and 50 merge to 150, and a scale of 2 makes it 300, while two cats stay 2 at any
  // scale. Cats are compared after their data is resolved: grades "None" and "X" both become E and
  // "b" becomes B, so those two entries share a row. The merged row carries the data rewritten in
  // its resolved form.
  const Case cases[] = {
      {"kinds in first order", {Entry(RT::Gold, 100), Entry(RT::Gem, 5), Entry(RT::Gold, 50)}, 1,
       {{RT::Gold, 150, {}}, {RT::Gem, 5, {}}}},
      {"scaled", {Entry(RT::Gold, 100), Entry(RT::Gem, 5), Entry(RT::Gold, 50)}, 2, {{RT::Gold, 300, {}}, {RT::Gem, 10, {}}}},
      {"two A/S cats, one row", {Cat(1, as), Cat(1, as)}, 1, {{RT::CatItem, 2, as}}},
      {"cats never scale", {Cat(1, as), Cat(1, as)}, 2, {{RT::CatItem, 2, as}}},
      {"goods before cats, null skipped", {Cat(1, as), nullptr, Entry(RT::Candy, 3)}, 1, {{RT::Candy, 3, {}}, {RT::CatItem, 1, as}}},
      {"the first extra data kept", {Entry(RT::Gem, 1, "first"), Entry(RT::Gem, 2, "second")}, 1, {{RT::Gem, 3, "first"}}},
      {"a bad grade gives E", {Cat(1, R"({"group":"B","grade":"None"})"), Cat(1, R"({"group":"b","grade":"X"})")}, 1,
       {{RT::CatItem, 2, R"({"group":"B","grade":"E"})"}}},
      {"a bad group gives E", {Cat(1, R"({"group":"Q","grade":"sr"})")}, 1, {{RT::CatItem, 1, R"({"group":"E","grade":"SR"})"}}},
      {"empty", {}, 1, {}},
  };
  engine::LogCapture quiet;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto merged = RebuildItemResults::ReturnItems(c.entries, c.scale);
    ASSERT_EQ(merged.size(), c.rows.size());
    for (size_t i = 0; i < merged.size(); ++i) {
      EXPECT_EQ(merged[i]->rewardType, c.rows[i].type);
      EXPECT_EQ(merged[i]->rewardValue, BigDouble(c.rows[i].amount));
      EXPECT_EQ(merged[i]->EtcData, c.rows[i].data);
      // Only cat rows carry a resolved slot.
      EXPECT_EQ(merged[i]->PetSlotData.has_value(), c.rows[i].type == RT::CatItem);
    }
  }
  // The merged total of 150 must sit in a new entry and not be written back into the first gold
  // entry.
  EXPECT_EQ(cases[0].entries[0]->rewardValue, BigDouble(100)) << "the inputs are not changed";
  // The count runs over all the cases. Grade "None" occurs once in them, and "X" does not add to
  // it.
  EXPECT_EQ(quiet.Count("잘못된 그레이드 값: None. 기본값으로 설정."), 1u);
  EXPECT_EQ(quiet.Count("잘못된 그룹 값: Q. 기본값으로 설정."), 1u);
}

TEST_F(LocalGrant, CopiesAreTheAmountRoundedToEvenFromOne) {
  struct Case {
    BigDouble amount;
    int copies;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything below one is raised
  // to 1. NaN and 1e400, which no double can hold, also give 1, while 3e9 is a readable number and
  // is capped at the largest int.
  const Case cases[] = {{2.5, 2}, {3.5, 4}, {0, 1}, {-1, 1}, {BigDouble(1, 400), 1},
                        {BigDouble::NaN(), 1}, {BigDouble(3, 9), std::numeric_limits<int>::max()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.ToString());
    ItemResultData entry(RT::CatItem, c.amount, R"({"group":"C","grade":"D"})");
    EXPECT_EQ(RebuildItemResults::ResolveCat(entry).copies, c.copies);
  }
  EXPECT_EQ(RebuildItemResults::BigDoubleToCount(BigDouble(4.5), 0, 10), 4);
  // A value too large for a double is read as 0 and not as the upper limit, so it ends at the
  // lower end of the range. 12 is readable and is cut to 10.
  EXPECT_EQ(RebuildItemResults::BigDoubleToCount(BigDouble(1, 400), 0, 10), 0) << "beyond a double reads as 0";
  EXPECT_EQ(RebuildItemResults::BigDoubleToCount(BigDouble::PositiveInfinity(), 0, 10), 0);
  EXPECT_EQ(RebuildItemResults::BigDoubleToCount(BigDouble(12), 0, 10), 10);
}

TEST_F(LocalGrant, UnreadableCatDataDrawsBothFieldsAndSeededRunsDrawAlike) {
  auto draw = [](std::optional<std::string> data) {
    // Seeding again on every call makes the draws comparable. Two inputs agree only if they take
    // the same random numbers in the same order, so equality with the no-data case shows that both
    // fields were drawn.
    engine::Random::InitState(11);
    engine::LogCapture quiet;
    const auto cat = RebuildItemResults::ResolveCat(ItemResultData(RT::CatItem, 1, std::move(data)));
    return std::pair{cat.group, cat.grade};
  };
  const auto none = draw(std::nullopt);
  EXPECT_EQ(draw("not json"), none);
  EXPECT_EQ(draw("{}"), none) << "fields that read as nothing are Random";
  EXPECT_EQ(draw(R"({"group":"RANDOM","grade":"random"})"), none);
  EXPECT_NE(none.second, Grade::None);
  int seen = 0;
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(static_cast<uint64_t>(seed));
    engine::LogCapture quiet;
    // Each grade drawn sets its own bit, so the mask collects the different grades seen over 40
    // seeds. The checks below want the None bit clear and at least six grades present.
    seen |= 1 << static_cast<int>(RebuildItemResults::ResolveCat(ItemResultData(RT::CatItem, 1)).grade);
  }
  EXPECT_EQ(seen & (1 << static_cast<int>(Grade::None)), 0) << "None is never drawn";
  EXPECT_GT(__builtin_popcount(static_cast<unsigned>(seen)), 5);
}

TEST_F(LocalGrant, AListGrantFillsTheWalletAndTheCatsAndShowsOnePopup) {
  engine::LogCapture quiet;
  // Traced through: gold (100 + 50) x 2 = 300, gems 5 x 2 = 10, and cats 1 + 2 = 3 without the
  // scale. Five entries thus become three rows, with the cat last because goods come first.
  RewardDropData({Entry(RT::Gold, 100), Entry(RT::Gem, 5), Entry(RT::Gold, 50), Cat(1, R"({"group":"A","grade":"S"})"),
                  Cat(2, R"({"group":"A","grade":"S"})")},
                 RewardPopupType::Popup_Reward, 2);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(300));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(10));
  // Group A is species index 4 in the collection.
  EXPECT_EQ(Copies(4, Grade::S), 3);
  EXPECT_EQ(Wallet(RT::CatItem), BigDouble::Zero()) << "a cat is no goods counter";
  ASSERT_NE(Popup_Reward::Instance.get(), nullptr);
  ASSERT_EQ(Popup_Reward::Instance->itemResultData.size(), 3u);
  EXPECT_EQ(Popup_Reward::Instance->itemResultData[2]->PetSlotData, PetSlotData(4, Grade::S));

  RewardDropData(std::vector<ItemResultDataPtr>{}, RewardPopupType::Popup_Reward, 1);
  EXPECT_EQ(Popup_Reward::Instance->itemResultData.size(), 3u) << "an empty list adds nothing";
  // 7 is outside the popup kinds used here. The throw has to come before any payment, which the
  // wallet check below confirms by still finding 300.
  EXPECT_THROW(RewardDropData({Entry(RT::Gold, 1)}, static_cast<RewardPopupType>(7), 1), std::out_of_range);
  RewardDropData({Entry(RT::Gold, 1)}, RewardPopupType::ui_Popup_Reward, 1);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(300)) << "neither a bad kind nor the list popup's kind grants";
}

TEST_F(LocalGrant, ASingleCatGrantAddsItsCopiesAndNamesTheCat) {
  engine::LogCapture log;
  // The entry is kept in a variable because a single grant writes the resolved cat back into it,
  // and that is checked below.
  auto cat = Cat(2, R"({"group":"SR","grade":"UR"})");
  RewardDropData(cat, RewardPopupType::Popup_Reward);
  EXPECT_EQ(Copies(7, Grade::UR), 2);
  EXPECT_EQ(cat->PetSlotData, PetSlotData(7, Grade::UR));
  EXPECT_EQ(log.Count("우편 펫 아이템: 그룹타입 SR / 그레이드 UR"), 1u);
  auto none = Entry(RT::None, 9);
  RewardDropData(none, RewardPopupType::Popup_Reward);
  // The second row is the None entry, which joined the popup opened by the cat.
  EXPECT_EQ(Popup_Reward::Instance->itemResultData.size(), 2u) << "a None entry is shown, paying nothing";
}

TEST_F(LocalGrant, ACatGrantedBeforeTheCatsLoadWaitsForThem) {
  // Clearing the flag stands for cats that are still loading. The grant must add nothing during
  // the five frames that follow, and must arrive in full within two frames of the flag being set.
  cats->isInit = false;
  engine::LogCapture quiet;  // the cat row has no pictures here
  RewardDropData(Cat(3, R"({"group":"D","grade":"C"})"), RewardPopupType::Popup_Reward);
  rt_->TickFrames(5);
  EXPECT_EQ(Copies(1, Grade::C), 0);
  cats->isInit = true;
  rt_->TickFrames(2);
  EXPECT_EQ(Copies(1, Grade::C), 3) << "never dropped";
}

}  // namespace
