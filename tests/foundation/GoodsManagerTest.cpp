/*
 * Drives the wallet against the device's preference store and checks both sides: the amounts in
 * memory and the texts written. A change goes through SetValue, which updates the value, its
 * record and the stored texts at once, while the update events follow later, once changes have
 * paused. Reloading is tested by building another manager over the same store, so what a test
 * writes stays visible to the next wallet it loads.
 */
#include "foundation/GoodsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/foundation/GameDeviceFixture.h"

using engine::PlayerPrefs;

namespace {

// Keeps the most recently loaded wallet in goods_. LoadedWallet must run before Entry, which reads
// through that pointer.
class GoodsWallet : public GameDeviceFixture {
 protected:
  // A wallet loaded from the store as it stands (the start-up's wait for the tables is left out).
  GoodsManager* LoadedWallet() {
    // Each call makes a new manager and repoints goods_, so a GoodsData reference taken earlier
    // still belongs to the previous wallet. Take it again through Entry after a reload.
    goods_ = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    goods_->Load();
    return goods_;
  }
  // Indexing by the enum's number works because the list is built in enum order, which the
  // start-up test checks entry by entry.
  GoodsData& Entry(Dev::RewardType type) { return goods_->goodsDatas[static_cast<size_t>(type)]; }

  GoodsManager* goods_ = nullptr;
};

TEST_F(GoodsWallet, StartUpWaitsForTablesWritesZeroUnderEveryKindAndIsReadyOneSecondLater) {
  auto* goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
  // Waits well beyond the one second delay, so a manager that ignored the missing tables would
  // already be ready here.
  rt_->TickFor(2.0);
  EXPECT_FALSE(goods->IsInit) << "no tables yet";
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));

  AddTables();
  rt_->Tick();
  ASSERT_EQ(goods->goodsDatas.size(), 53u);
  EXPECT_FALSE(goods->IsInit) << "ready one second after the load";
  rt_->TickFor(1.1);
  EXPECT_TRUE(goods->IsInit);

  for (int i = 0; i < 53; ++i) {
    const GoodsData& d = goods->goodsDatas[static_cast<size_t>(i)];
    EXPECT_EQ(static_cast<int>(d.rewardType), i);
    EXPECT_EQ(d.key, EnumToString(static_cast<Dev::RewardType>(i)));
    EXPECT_EQ(PlayerPrefs::GetString(d.key, "<missing>"), "0") << d.key;
    // Loading writes the amount but no record. The record text first appears with a change.
    EXPECT_FALSE(PlayerPrefs::HasKey(d.key + "_Record")) << d.key;
  }
  EXPECT_EQ(goods->goodsDatas[1].key, "Gem");
  EXPECT_EQ(goods->goodsDatas[52].key, "ScoutTimePass");
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::None), BigDouble::Zero());
  EXPECT_TRUE(ObscuredPrefsManager::GetAllKeysWithTypes().count("Gold")) << "written through the save layer";
}

TEST_F(GoodsWallet, RecordGrowsByIncreasesOnlyAndIsSavedFloored) {
  LoadedWallet();
  GoodsData& gold = Entry(Dev::RewardType::Gold);
  gold.SetValue(100);
  gold.SetValue(250);
  // The record sums the increases: 0 to 100 adds 100 and 100 to 250 adds 150, giving 250.
  EXPECT_EQ(gold.recordvalue, BigDouble(250));
  gold.SetValue(100);
  EXPECT_EQ(gold.recordvalue, BigDouble(250)) << "decreases never lower the record";
  EXPECT_EQ(PlayerPrefs::GetString("Gold"), "100");
  EXPECT_EQ(PlayerPrefs::GetString("Gold_Record"), "250");
  EXPECT_EQ(goods_->GetGoodsValue(Dev::RewardType::Gold), BigDouble(100));

  // A rise of 0.75 over the current 100 brings the record to 250.75 in memory. Only the stored
  // texts are floored, so the fraction is lost on a reload.
  gold.SetValue(100.75);
  EXPECT_EQ(gold.Value(), BigDouble(100.75)) << "memory keeps the fraction";
  EXPECT_EQ(PlayerPrefs::GetString("Gold"), "100");
  EXPECT_EQ(PlayerPrefs::GetString("Gold_Record"), "250") << "250.75 floored";
}

TEST_F(GoodsWallet, RouletteTicketsAreCappedAtTwentyAndLightTheRouletteDot) {
  std::vector<std::pair<RedDotType, bool>> dots;
  bus_->RedDot.AddListener(nullptr, [&](RedDotType t, bool on) { dots.emplace_back(t, on); });
  LoadedWallet();
  GoodsData& ticket = Entry(Dev::RewardType::RouletteGemTicket);
  ticket.SetValue(19);
  // Drops whatever the load and the change to 19 raised, so the count below covers the single
  // change to 25.
  dots.clear();
  ticket.SetValue(25);
  EXPECT_EQ(ticket.Value(), BigDouble(20));
  // The record takes the amount offered, not the capped one: 19 + (25 - 19) = 25, although the
  // value stops at 20.
  EXPECT_EQ(ticket.recordvalue, BigDouble(25)) << "19 then the 6 offered above it";
  EXPECT_EQ(PlayerPrefs::GetString("RouletteGemTicket"), "20");
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0], std::make_pair(RedDotType::Rulette, true));

  dots.clear();
  Entry(Dev::RewardType::Gem).SetValue(25);
  EXPECT_TRUE(dots.empty()) << "uncapped kinds leave the dot alone";

  // Amounts above the cap can already be in the store, so the cap has to hold on load as well as
  // in SetValue.
  ObscuredPrefsManager::Set<std::string>("RouletteRewardTicket", "35");
  ObscuredPrefsManager::Set<std::string>("RouletteSlotMachineCoinTicket", "35");
  LoadedWallet();
  EXPECT_EQ(Entry(Dev::RewardType::RouletteRewardTicket).Value(), BigDouble(20));
  EXPECT_EQ(Entry(Dev::RewardType::RouletteSlotMachineCoinTicket).Value(), BigDouble(20));
  EXPECT_EQ(Entry(Dev::RewardType::Gem).Value(), BigDouble(25)) << "uncapped kinds load as stored";
}

TEST_F(GoodsWallet, AmountsRoundTripThroughTheirTextFormHugeExponentsIncluded) {
  struct Case {
    BigDouble amount;
    const char* text;   // what the store holds
    BigDouble loaded;   // what a reload reads
  } cases[] = {
      {BigDouble(1, 400), "1E+400", BigDouble(1, 400)},
      {BigDouble(1.2345678901234567, 123456789), "1.2345678901234567E+123456789", BigDouble(1.2345678901234567, 123456789)},
      {BigDouble(9.87, 4000000000000000000LL), "9.87E+4000000000000000000", BigDouble(9.87, 4000000000000000000LL)},
      {1234567, "1234567", 1234567},
      {BigDouble(1.5, 17), "1.5E+17", BigDouble(1.5, 17)},
      {12.7, "12", 12},
      {0.4, "0", 0},
      {-3.5, "-4", -4},
      {0, "0", 0},
  };
  // The first wallet writes and the second reads, so the loaded value comes from the text and not
  // from memory. Flooring goes toward minus infinity, which is why -3.5 is stored as -4 and 12.7
  // as 12. The huge exponents show that mantissa and exponent are both kept in full.
  for (const Case& c : cases) {
    LoadedWallet();
    Entry(Dev::RewardType::Candy).SetValue(c.amount);
    EXPECT_EQ(PlayerPrefs::GetString("Candy"), c.text);
    LoadedWallet();
    EXPECT_EQ(Entry(Dev::RewardType::Candy).Value(), c.loaded) << c.text;
    EXPECT_EQ(Entry(Dev::RewardType::Candy).valueToString, c.text);
  }

  // Texts with a fraction (not written by the wallet) load rounded to the nearest whole number.
  for (auto [text, loaded] : {std::pair{"12.5", 12}, {"12.6", 13}, {"13.5", 14}, {"2.5E+1", 25}}) {
    // Exact halves go to the even neighbour: 12.5 loads as 12 but 13.5 as 14. An exponent is
    // applied before rounding, so 2.5E+1 is 25.
    ObscuredPrefsManager::Set<std::string>("Feather", text);
    LoadedWallet();
    EXPECT_EQ(Entry(Dev::RewardType::Feather).Value(), BigDouble(loaded)) << text;
  }
}

TEST_F(GoodsWallet, UnreadableStoredAmountReadsAsZeroNamesTheKeyOnceAndStaysUntilTheAmountChanges) {
  ObscuredPrefsManager::Set<std::string>("Gem", "12abc");
  ObscuredPrefsManager::Set<std::string>("Gem_Record", "NaN");
  ObscuredPrefsManager::Set<std::string>("Gold", "500");
  engine::LogCapture log;
  LoadedWallet();
  EXPECT_EQ(Entry(Dev::RewardType::Gem).Value(), BigDouble::Zero());
  EXPECT_EQ(Entry(Dev::RewardType::Gem).recordvalue, BigDouble::Zero());
  EXPECT_EQ(Entry(Dev::RewardType::Gold).Value(), BigDouble(500)) << "the other kinds load normally";
  // One error is expected for each unreadable text, the amount and its record, which are parsed
  // independently of each other.
  size_t errors = 0;
  for (const engine::LogLine& line : log.lines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 2u);
  EXPECT_EQ(log.Count("\"Gem\""), 1u);
  EXPECT_EQ(log.Count("\"Gem_Record\""), 1u);
  EXPECT_FALSE(log.Contains("12abc")) << "the stored text itself is not logged";
  EXPECT_EQ(PlayerPrefs::GetString("Gem"), "12abc") << "kept in the store";
  EXPECT_EQ(PlayerPrefs::GetString("Gem_Record"), "NaN");

  // Counting starts from the zero that was read, so the record becomes 0 + 7 = 7 and both
  // unreadable texts are replaced by this one change.
  Entry(Dev::RewardType::Gem).SetValue(7);
  EXPECT_EQ(PlayerPrefs::GetString("Gem"), "7");
  EXPECT_EQ(PlayerPrefs::GetString("Gem_Record"), "7");
}

TEST_F(GoodsWallet, FiveChangesATenthApartGiveOnePairOfEventsThreeTenthsAfterTheLast) {
  std::vector<std::pair<const char*, double>> raised;
  bus_->event_GoodsUpdateEvent.AddListener(nullptr, [&] { raised.emplace_back("update", engine::Time::timeAsDouble()); });
  bus_->event_GoodsInfoReceiver.AddListener(nullptr, [&] { raised.emplace_back("info", engine::Time::timeAsDouble()); });
  LoadedWallet();
  GoodsData& gold = Entry(Dev::RewardType::Gold);

  double last = 0;
  for (int i = 1; i <= 5; ++i) {
    gold.SetValue(gold.Value() + 10);
    last = engine::Time::timeAsDouble();
    // No wait after the fifth change, so the clock still stands at that change when the checks
    // below begin. Each 0.1 s gap is shorter than the 0.3 s pause, so every change restarts the
    // wait.
    if (i < 5) rt_->TickFor(0.1);
  }
  EXPECT_TRUE(raised.empty()) << "nothing during the burst";
  rt_->TickFor(0.28);
  EXPECT_TRUE(raised.empty()) << "not before 0.3 s";
  // 0.28 + 0.04 = 0.32 s, just past the pause, so the two checks bracket the 0.3 s mark from both
  // sides.
  rt_->TickFor(0.04);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_STREQ(raised[0].first, "update");
  EXPECT_STREQ(raised[1].first, "info");
  // Events are raised on a frame, so they may come up to one step away from the exact 0.3 s.
  EXPECT_NEAR(raised[0].second - last, 0.3, kStep + 1e-6);
  rt_->TickFor(2.0);
  EXPECT_EQ(raised.size(), 2u) << "one pair only";

  goods_->RequestGoodsUpdate();
  rt_->TickFor(0.4);
  EXPECT_EQ(raised.size(), 4u) << "a request on its own also gives a pair";
}

// The direct read of a stored amount: rounded, "0" when missing, and the key stays out of the save layer.
TEST_F(GoodsWallet, StoredAmountReadDirectlyIsRoundedAndLeavesTheKeyUnregistered) {
  EXPECT_EQ(Dev::GetBigDouble_From_ObscuredPrefsGetString("Nowhere"), BigDouble::Zero());
  PlayerPrefs::SetString("Direct", "1.25E+3");
  PlayerPrefs::SetString("Half", "12.5");
  EXPECT_EQ(Dev::GetBigDouble_From_ObscuredPrefsGetString("Direct"), BigDouble(1250));
  // Rounds a half to even like the wallet's own load: 12.5 gives 12.
  EXPECT_EQ(Dev::GetBigDouble_From_ObscuredPrefsGetString("Half"), BigDouble(12));
  EXPECT_FALSE(ObscuredPrefsManager::GetAllKeysWithTypes().count("Direct"));
}

}  // namespace
