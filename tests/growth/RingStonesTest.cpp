// The ring and its four stones: what a first start saves, the values each stone gives, the level setter's
// rule, the reset, the ring upgrade, bad saves, the badges and the price rows.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/RingManager.h"
#include "tests/growth/GrowthTestScene.h"

namespace {
using RT = Dev::RewardType;
using Stone = Dev::RingStoneType;

// Checks the ring and its four stones against value and price tables written in code. The stones
// draw their values from the current ring's row, so the ring has to be loaded or advanced before
// the stones are set up or reset. Levels climb one at a time through the setter, which also saves,
// counts a mission step and fires the events. Several tests write preferences first and then
// repeat the loading calls to see how a save is read.
class RingStonesTest : public GrowthScene {
 protected:
  void SetUp() override {
    GrowthScene::SetUp();
    // Ring r, stone s: starts at 0.01 x (r + 1) with 0.005 per level (the recovery stone: 30 s - r, -0.5 s
    // per level). Prices: 2 + level stones and 20 + level powder on every ring.
    tables->entityRingList = std::make_shared<Entity_RingList>();
    for (int s = 0; s < 4; ++s) {
      Entity_RingList::Sheet sheet;
      for (int r = 0; r < 20; ++r) {
        Entity_RingList::Param p;
        // Sheet 2 belongs to the recovery stone, whose time shrinks with better rings and higher
        // levels. The other three sheets grow.
        p.startValue = s == 2 ? 30.0f - static_cast<float>(r) : 0.01f * static_cast<float>(r + 1);
        p.levelUpValue = s == 2 ? -0.5f : 0.005f;
        sheet.list.push_back(p);
      }
      tables->entityRingList->sheets.push_back(sheet);
    }
    tables->entityRingCost = std::make_shared<Entity_RingCost>();
    for (int r = 0; r < 20; ++r) {
      Entity_RingCost::Sheet sheet;
      // Eleven rows, so that the row index equals the stone's level. Each row then holds a stone
      // price and a powder price for each of the four stones.
      for (int lv = 0; lv <= 10; ++lv)
        sheet.list.push_back({lv, 2 + lv, 20 + lv, 2 + lv, 20 + lv, 2 + lv, 20 + lv, 2 + lv, 20 + lv});
      tables->entityRingCost->sheets.push_back(sheet);
    }
    // Runs again after the tables are replaced, so that the stones take their values from these
    // rows.
    rings->InitStones();
  }
  StoneData& Of(Stone s) { return rings->stoneData[static_cast<size_t>(s)]; }
  static int Saved(const std::string& key) { return ObscuredPrefsManager::Get<int>(key, -1); }
  static int StoneMissions() { return ObscuredPrefsManager::Get<int>("MissionStoneUpgrade", 0); }
  // Steps through each level, since the setter refuses jumps. A stone already at or above the
  // target is left alone, so this can never lower one.
  void Fill(Stone s, int lv) {
    while (Of(s).lv < lv) ASSERT_TRUE(Of(s).SetLv(Of(s).lv + 1));
  }
};

TEST_F(RingStonesTest, AFirstStartSavesTheFirstRingAndLevelOneStonesValuedFromItsRows) {
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>("Ring", ""), "RING_CLAW");
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_CLAW);
  ASSERT_EQ(rings->stoneData.size(), 4u);
  for (const char* name : {"AttackStone", "GoldStone", "RecoveryStone", "LuckyBoxStone"})
    EXPECT_EQ(Saved(std::string("Ring_") + name + "_Lv"), 1) << name;
  EXPECT_NEAR(Of(Stone::AttackStone).value.ToDouble(), 1.0, 1e-4);  // 0.01 x 100
  EXPECT_EQ(Of(Stone::AttackStone).valueText, "1.00%");
  EXPECT_EQ(Of(Stone::LuckyBoxStone).valueText, "1.00%");
  // The recovery stone counts its step from level 1 on: 30 - 0.5 = 29.5. The percent stones show
  // the bare start value at level 1 and add their first step at level 2.
  EXPECT_NEAR(Of(Stone::RecoveryStone).value.ToDouble(), 29.5, 1e-4);  // start + one level's step
  EXPECT_EQ(Of(Stone::RecoveryStone).valueText, "29.50s");
  EXPECT_EQ(rings->GetStoneValue(Stone::GoldStone), Of(Stone::GoldStone).value);
  rings->stoneData.clear();
  // Without stones the lookup answers -1, which no stone in these tables has as its value.
  EXPECT_EQ(rings->GetStoneValue(Stone::GoldStone), BigDouble(-1));
}

TEST_F(RingStonesTest, TheSetterTakesOnlyTheNextLevelAndCountsOneMissionStepForIt) {
  int upEvents = 0, valueEvents = 0;
  bus_->event_RingStoneUpEvent.AddListener(bus_, [&] { ++upEvents; });
  bus_->event_RingsStonesInfoReceiver.AddListener(bus_, [&] { ++valueEvents; });
  StoneData& attack = Of(Stone::AttackStone);
  EXPECT_TRUE(attack.SetLv(2));
  EXPECT_EQ(attack.lv, 2);
  EXPECT_EQ(Saved(attack.lvKey), 2);
  EXPECT_EQ(attack.valueText, "1.50%");
  EXPECT_EQ(StoneMissions(), 1);
  EXPECT_EQ(upEvents, 1);
  EXPECT_EQ(valueEvents, 1);

  engine::LogCapture log;
  // The same level, a skipped one, zero, a negative and one past the end: each is refused with a
  // log line naming the save key.
  for (int wrong : {2, 4, 0, -3, 11}) EXPECT_FALSE(attack.SetLv(wrong)) << wrong;
  EXPECT_EQ(log.Count("Ring_AttackStone_Lv"), 5u);
  EXPECT_EQ(attack.lv, 2);
  EXPECT_EQ(StoneMissions(), 1);

  Fill(Stone::AttackStone, 10);
  // One step from the call above and eight from climbing 3 to 10.
  EXPECT_EQ(StoneMissions(), 9);
  // 11 would be the next level, but 10 is the last. Going back to 1 is not the setter's job
  // either.
  for (int any : {11, 10, 1}) EXPECT_FALSE(attack.SetLv(any));
  EXPECT_EQ(attack.lv, 10);
  EXPECT_EQ(StoneMissions(), 9);
  EXPECT_EQ(upEvents, 9);
}

TEST_F(RingStonesTest, TheRingUpgradeAdvancesTheRingAndTheResetRevaluesEveryStoneFromItsRow) {
  int upgrades = 0;
  bus_->RingUpgradeEvent.AddListener(bus_, [&] { ++upgrades; });
  for (int s = 0; s < 4; ++s) Fill(static_cast<Stone>(s), 10);
  const int missions = StoneMissions();
  // The ring must advance first: the reset values the stones from the ring that is current at that
  // moment.
  rings->Upgrade();
  rings->ResetStoneLv();
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_SHADOW);
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>("Ring", ""), "RING_SHADOW");
  for (const StoneData& stone : rings->stoneData) {
    EXPECT_EQ(stone.lv, 1);
    EXPECT_EQ(Saved(stone.lvKey), 1);
  }
  // The second ring starts at 0.01 x 2, shown as 2.00%. Its recovery stone gives 30 - 1 - 0.5 =
  // 28.5 seconds.
  EXPECT_EQ(Of(Stone::GoldStone).valueText, "2.00%");
  EXPECT_EQ(Of(Stone::RecoveryStone).valueText, "28.50s");
  EXPECT_EQ(StoneMissions(), missions) << "a reset counts nothing";

  // Put straight onto the last ring, in memory and in the save, so the next upgrade has nowhere to
  // go. It logs, fires no event and leaves both as they are.
  rings->ringType = Dev::RingType::RING_HEAVEN;
  ObscuredPrefsManager::Set<std::string>("Ring", "RING_HEAVEN");
  engine::LogCapture log;
  rings->Upgrade();
  EXPECT_TRUE(log.Contains(RingManager::kMaxRingText));
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_HEAVEN);
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>("Ring", ""), "RING_HEAVEN");
  EXPECT_EQ(upgrades, 1);
}

TEST_F(RingStonesTest, BadSavesReadAsTheNearestValidStateAndTheRingTextIsKept) {
  ObscuredPrefsManager::Set<std::string>("Ring", "RING_NOWHERE");
  ObscuredPrefsManager::Set<int>("Ring_GoldStone_Lv", 14);
  ObscuredPrefsManager::Set<int>("Ring_LuckyBoxStone_Lv", -2);
  ObscuredPrefsManager::Set<int>("Ring_AttackStone_Lv", 7);
  engine::LogCapture log;
  // The ring is read before the stones, because their values depend on it.
  rings->LoadRing();
  rings->InitStones();
  EXPECT_TRUE(log.Contains(RingManager::kBadRingText));
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_CLAW);
  // An unknown ring name plays as the first ring but is not overwritten. Stone levels are treated
  // differently: 14 is cut to 10, -2 is raised to 1, and both corrections are saved.
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>("Ring", ""), "RING_NOWHERE");
  EXPECT_EQ(Of(Stone::GoldStone).lv, 10);
  EXPECT_EQ(Saved("Ring_GoldStone_Lv"), 10);
  EXPECT_EQ(Of(Stone::LuckyBoxStone).lv, 1);
  EXPECT_EQ(Saved("Ring_LuckyBoxStone_Lv"), 1);
  EXPECT_EQ(Of(Stone::AttackStone).lv, 7);
  ObscuredPrefsManager::Set<std::string>("Ring", "RING_ICE");
  rings->LoadRing();
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_ICE);
}

TEST_F(RingStonesTest, AStoneShowsItsBadgeOnlyWhenBothPricesArePositiveAndCovered) {
  struct Case {
    const char* name;
    double stones, powder;
    int lv;
    int priceAtLv;  // the stone price written into the row, -1: the table's own
    // On the first ring, level 1 costs 3 stones and 21 powder, so 2 stones fall short and 3 with
    // 21 are just enough. At level 10 the goods would cover the row's 12 and 30, but no further
    // level exists.
    bool badge;
  } cases[] = {
      {"no powder", 100, 0, 1, -1, false},   {"stones short", 2, 100, 1, -1, false},
      {"just enough", 3, 21, 1, -1, true},   {"level 10", 100, 100, 10, -1, false},
      {"a cost of 0", 100, 100, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reads the saved levels again, which the end of the previous pass put back to 1.
    rings->InitStones();
    Fill(Stone::GoldStone, c.lv);
    auto& row = tables->entityRingCost->sheets[0].list[static_cast<size_t>(c.lv)];
    const int kept = row.goldStone;
    if (c.priceAtLv >= 0) row.goldStone = c.priceAtLv;
    SetGoods(RT::GoldStone, BigDouble(c.stones));
    SetGoods(RT::MagicPowder, BigDouble(c.powder));
    EXPECT_EQ(Of(Stone::GoldStone).RedDot(), c.badge);
    EXPECT_EQ(rings->HasRedDot(), c.badge) << "only the gold stone is covered";
    // The row is shared table data, so the written price is undone before the next case. The
    // levels are reset through the save because the setter cannot go down.
    row.goldStone = kept;
    for (int s = 0; s < 4; ++s) ObscuredPrefsManager::Set<int>(Of(static_cast<Stone>(s)).lvKey, 1);
  }
  EXPECT_EQ(Of(Stone::AttackStone).GetRedDotType(), RedDotType::RingAttackStone);
  EXPECT_EQ(Of(Stone::LuckyBoxStone).GetRedDotType(), RedDotType::RingLuckyBoxStone);
  EXPECT_EQ(rings->GetRedDotType(), RedDotType::UpgradeGroup_Ring);
}

TEST_F(RingStonesTest, PricesComeFromTheRingsSheetAtTheStonesLevelAndAStrayStoneIsAnArgumentError) {
  // Sheet 3 is the wind ring's and row 4 is level 4. Two odd prices there prove that ring, level
  // and stone each pick the right cell.
  auto& row = tables->entityRingCost->sheets[3].list[4];
  row.luckyBoxStone = 77;
  row.luckyBoxStoneMpCost = 88;
  const auto [stones, powder] = RingManager::Price(Dev::RingType::RING_WIND, Stone::LuckyBoxStone, 4);
  EXPECT_EQ(stones, BigDouble(77));
  EXPECT_EQ(powder, BigDouble(88));
  // The neighbouring stone still has its own price of 2 + 4 = 6.
  EXPECT_EQ(RingManager::Price(Dev::RingType::RING_WIND, Stone::AttackStone, 4).first, BigDouble(6));
  // Level 40 lies past the eleven rows and gives a price of 0, which the badge rule above does not
  // accept as payable.
  EXPECT_EQ(RingManager::Price(Dev::RingType::RING_WIND, Stone::AttackStone, 40).first, BigDouble(0)) << "no row";
  try {
    // Stones are numbered 0 to 3, so 4 is the first stray one. Unlike a missing row it throws, and
    // the message must name the argument.
    RingManager::Price(Dev::RingType::RING_CLAW, static_cast<Stone>(4), 1);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("ringStoneType"), std::string::npos);
  }
}

}  // namespace
