// Stat growth: the geometric step prices, the records a save loads, the open conditions and the toast.

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/ObscuredPrefsManager.h"
#include "growth/Alarm.h"
#include "growth/GrowthCost.h"
#include "tests/growth/GrowthTestScene.h"

namespace {
using ES = Dev::EStatType;
using AK = Dev::AlarmStatType;

// Checks the numbers behind stat growth without opening the upgrade screen. The price tests call
// the cost functions directly and compare them with sums worked out separately. The record tests
// run on the growth scene: they write saved keys or levels, have the records read them again
// through InitDatas or InitLock, and look at the levels, open states and badges that result. The
// toast test goes through pairs of values and compares the finished text.
TEST(GrowthCostTest, StepPricesSumGeometricallyAndStopAtTheMaximum) {
  // The three results are the prices of one, five and ten steps, in the order GrowthNextPay
  // returns them.
  struct Case {
    float cost, factor;
    int lv, maxLevel;
    double one, five, ten;  // the summed single steps
  } cases[] = {
      {5, 1, 7, 100, 5, 25, 50},                       // a factor of 1: n times the first step
      {5, 2, 0, 100, 5, 5 * 31, 5 * 1023},             // 5 x (2^n - 1)
      {10, 1.5f, 2, 100, 22.5, 22.5 * (std::pow(1.5, 5) - 1) / 0.5, 22.5 * (std::pow(1.5, 10) - 1) / 0.5},
      {5, 2, 97, 100, 5 * std::pow(2.0, 97), 5 * std::pow(2.0, 97) * 7, 5 * std::pow(2.0, 97) * 7},  // 3 left
      {5, 1, 99, 100, 5, 5, 5},                        // one level left
      {5, 1, 100, 100, 0, 0, 0},                       // at the maximum nothing is sold
  };
  for (const Case& c : cases) {
    Entity_Growth::Param row;
    row.levelUpCost = c.cost;
    row.levelUpCostIncreaseFactor = c.factor;
    row.maxLevel = c.maxLevel;
    // The first step costs cost x factor^lv: 10 at a factor of 1.5 and level 2 gives 10 x 2.25 =
    // 22.5. With three levels left and a factor of 2, five and ten steps both cost 1 + 2 + 4 = 7
    // times the first.
    const auto pay = GrowthNextPay(row, c.lv);
    const double expected[3] = {c.one, c.five, c.ten};
    // The tolerance grows with the expected value, because 5 x 2^97 is far too large for a fixed
    // 1e-9. Below 1 it stays absolute, so an expected 0 also works.
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(pay[static_cast<size_t>(i)].ToDouble(), expected[i], 1e-9 * std::max(1.0, expected[i]))
          << "factor " << c.factor << " lv " << c.lv << " price " << i;
  }
  // No steps cost nothing, which is the sum asked for when no level is left.
  EXPECT_EQ(GrowthCost::GeometricSum(BigDouble(3), BigDouble(2), 0), BigDouble(0));
  EXPECT_EQ(GrowthCost::DesiredSteps(Dev::UpgradeValueType::A), 1);
  EXPECT_EQ(GrowthCost::DesiredSteps(Dev::UpgradeValueType::B), 5);
  EXPECT_EQ(GrowthCost::DesiredSteps(Dev::UpgradeValueType::C), 10);
}

TEST(GrowthCostTest, TenStepsInClosedFormMatchTheSummedTermsAtHighLevels) {
  for (int lv : {0, 1000, 40000}) {
    // At level 40000 the price is about 10^848, beyond the range of a double, so the sums stay in
    // BigDouble.
    const BigDouble first = GrowthCost::FirstStep(5, 1.05, lv);
    BigDouble summed, term = first;
    // The term is added before it is multiplied, so the ten terms run from the first step to the
    // first step x 1.05^9.
    for (int i = 0; i < 10; ++i, term *= BigDouble(1.05)) summed += term;
    const BigDouble closed = GrowthCost::GeometricSum(first, BigDouble(1.05), 10);
    // Only the relative error is turned into a double; the sums themselves would overflow at the
    // highest level.
    EXPECT_LT(std::abs(((closed - summed) / summed).ToDouble()), 1e-9) << lv;
  }
}

// Adds nothing to the growth scene; it only gives these tests a suite name of their own.
class StatGrowthTest : public GrowthScene {};

TEST_F(StatGrowthTest, AFreshSaveHasGrowthAtOneOtherTracksAtZeroAndOnlyUnconditionedStatsOpen) {
  ASSERT_EQ(upgrades->growthDatas.size(), 13u);
  ASSERT_EQ(upgrades->artfactsDatas.size(), 9u);
  ASSERT_EQ(upgrades->transcendentArtifactsDatas.size(), 9u);
  ASSERT_EQ(upgrades->transcendentGrowthDatas.size(), 8u);
  for (const GrowthData& g : upgrades->growthDatas) {
    EXPECT_EQ(g.Lv, 1) << g.idx;
    // The first three stats have no condition and start open; the other ten start locked.
    EXPECT_EQ(g.IsOpen(), g.idx < 3) << g.idx;
  }
  for (const auto& a : upgrades->artfactsDatas) EXPECT_EQ(a.lv, 0);
  for (const auto& a : upgrades->transcendentArtifactsDatas) EXPECT_EQ(a.lv, 0);
  for (const auto& t : upgrades->transcendentGrowthDatas) EXPECT_EQ(t.Lv, 0);
  // A key is a track prefix, the stat's enum name and a suffix. A save is found by this exact
  // text, spelling included, so a renamed enum value or prefix would lose the player's levels.
  EXPECT_EQ(Record(ES::Atk).lvkey, "Growth_Atk_Lv");
  EXPECT_EQ(Record(ES::Atk).lockkey, "Growth_Atk_quickOpen");
  EXPECT_EQ(upgrades->artfactsDatas[0].lvkey, "Artifacts_ArtifactsAtk_Lv");
  EXPECT_EQ(upgrades->transcendentArtifactsDatas[8].lvkey, "TranscendentArtfacts_TranscendentArtifactsIdleRewardTime_Lv");
  EXPECT_EQ(upgrades->transcendentGrowthDatas[0].lvkey, "TranscendentGrowth_AtkRatio_Lv");
  EXPECT_FALSE(upgrades->isArtifactAllClear);
}

TEST_F(StatGrowthTest, SavedLevelsReloadAndThoseBelowTheirDefaultReadAsTheDefault) {
  ObscuredPrefsManager::Set<int>("Growth_Atk_Lv", 42);
  // Below the growth default of 1, so it reads as 1; the artifact and transcendent tracks fall
  // back to 0 instead.
  ObscuredPrefsManager::Set<int>("Growth_Def_Lv", -3);
  ObscuredPrefsManager::Set<int>("Artifacts_ArtifactsDef_Lv", 7);
  ObscuredPrefsManager::Set<int>("Artifacts_ArtifactsAtk_Lv", -1);
  ObscuredPrefsManager::Set<int>("TranscendentGrowth_DefRatio_Lv", -5);
  ObscuredPrefsManager::Set<int>("TranscendentArtfacts_TranscendentArtifactsEvade_Lv", 4);
  // The records hold copies of the saved levels, so the keys written above take effect only with
  // this load.
  upgrades->InitDatas();
  EXPECT_EQ(Record(ES::Atk).Lv, 42);
  EXPECT_EQ(Record(ES::Def).Lv, 1);
  EXPECT_EQ(upgrades->artfactsDatas[2].lv, 7);
  EXPECT_EQ(upgrades->artfactsDatas[0].lv, 0);
  EXPECT_EQ(upgrades->transcendentGrowthDatas[1].Lv, 0);
  EXPECT_EQ(upgrades->transcendentArtifactsDatas[3].lv, 4);
}

TEST_F(StatGrowthTest, AMetConditionOpensFreeAndTheOpenStateIsSavedWithTheNextLevel) {
  EXPECT_FALSE(Record(ES::AtkSpd).IsOpen());
  // Attack level 50 meets the condition of attack speed.
  Record(ES::Atk).SetLv(50);
  // The open state is kept in the record and worked out again here; raising attack alone does not
  // update it in this test.
  Record(ES::AtkSpd).InitLock();
  EXPECT_TRUE(Record(ES::AtkSpd).IsOpen());
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>("Growth_AtkSpd_quickOpen", false));
  // Saving a level also writes the open flag, which a condition met for free had not done yet.
  Record(ES::AtkSpd).SetLv(2);
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>("Growth_AtkSpd_quickOpen", false));
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("Growth_AtkSpd_Lv", 0), 2);
  // Saved open, it stays open on the next load even with the condition stat reset below its level.
  ObscuredPrefsManager::Set<int>("Growth_Atk_Lv", 1);
  // With attack saved back at level 1 the condition fails again, so only the saved flag can keep
  // the stat open.
  upgrades->InitDatas();
  EXPECT_TRUE(Record(ES::AtkSpd).IsOpen());
}

TEST_F(StatGrowthTest, TheBadgeShowsWhenTheWalletCoversOneStep) {
  GrowthData& atk = Record(ES::Atk);  // 5 x 1.05^1 = 5.25
  SetGoods(Dev::RewardType::Gold, 5);
  EXPECT_FALSE(atk.HasRedDot());
  // Exactly the price is enough, so the comparison includes equality.
  SetGoods(Dev::RewardType::Gold, 5.25);
  EXPECT_TRUE(atk.HasRedDot());
  // One affordable stat is enough to light the badge of the whole group.
  EXPECT_TRUE(upgrades->CheckGrowthGroupRedDot());
  EXPECT_EQ(atk.GetRedDotType(), RedDotType::GrowthDataAtk);
  EXPECT_EQ(Record(ES::GoldObtain).GetRedDotType(), RedDotType::GrowthDataGoldObtain);
  // The gold given here does not light the artifact group.
  EXPECT_FALSE(upgrades->CheckArtifactsGroupRedDot());
}

TEST(StatToastTest, EachKindWritesItsLabelSuffixDecimalsAndSign) {
  // The text shows after minus before, and an empty string stands for no toast. Decimals are added
  // when the usual ones would hide the change: 10 to 9.9996 would read 0.00 with two, so it is
  // written as -0.0004. A change of 1e-9 stays empty, and so do the kinds AtkRatio and None even
  // for a change of 2.
  struct Case {
    AK kind;
    double before, after;
    const char* text;
  } cases[] = {
      {AK::Atk, 10, 12, "<sprite name=StatusUp><sprite name=Atk> 2"},
      {AK::Atk, 12, 10, "<sprite name=StatusDown><sprite name=Atk> -2"},
      {AK::Atk, 10, 10, ""},
      {AK::Atk, 0, 1500, "<sprite name=StatusUp><sprite name=Atk> 1.50K"},
      {AK::Atk, 10, 10.3, "<sprite name=StatusUp><sprite name=Atk> 0.30"},  // never a bare "0"
      {AK::Def, 10, 9.9996, "<sprite name=StatusDown><sprite name=Def> -0.0004"},
      {AK::GoldObtain, 1, 1 + 1e-9, ""},  // rounds to nothing at any decimals
      {AK::CriticalRatio, 1, 1.5, "<sprite name=StatusUp> 0.500%"},
      {AK::CriticalUUAtkRatio, 1, 1.5, "<sprite name=StatusUp><sprite name=CriticalUUAtkRatio> 0.5000%"},
      {AK::HP, 100, 120, "<sprite name=StatusUp><sprite name=MaxHP> 20"},
      {AK::AtkSpd, 0, 0.1, "<sprite name=StatusUp><sprite name=AtkSpd> 0.100%"},
      {AK::GoldObtain, 0, 2, "<sprite name=StatusUp><sprite name=GoldObtain> 2.00%"},
      {AK::MoveSpd, 0, 2, "<sprite name=StatusUp><sprite name=MovSpd> 2.00%"},
      {AK::Reduce, 0, 2, "<sprite name=StatusUp> 2.00"},
      {AK::AtkRatio, 0, 2, ""},
      {AK::None, 0, 2, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Alarm::StatText(c.kind, BigDouble(c.before), BigDouble(c.after)), c.text) << EnumToString(c.kind);
}

}  // namespace
