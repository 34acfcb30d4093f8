// Evolution: the six saved tracks bought with level-up points on the upgrade screen's evolution tab, the
// hold to repeat, the resets for gems, the badge and the hero's stats that follow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/StatData.h"
#include "engine/ui/UiSystem.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/EvolveManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeEvolveSlot.h"
#include "ui/LocalizationUtil.h"
#include "tests/growth/UpgradeScreenScene.h"

namespace {
using RT = Dev::RewardType;

// Drives the six evolution tracks through the real upgrade screen and checks level, save, wallet
// and button texts after each press. One EvolveType value indexes the table rows, the manager's
// tracks and the screen's slots alike, so the three must stay in the same order. Tests usually set
// prices, levels and goods first, then open the tab and click. The remaining tests call the
// manager or a single track directly, where no screen is needed.
class EvolutionTest : public UpgradeScreenScene {
 protected:
  void SetUp() override {
    UpgradeScreenScene::SetUp();
    evolves = EvolveManager::Instance();
    ASSERT_TRUE(TickUntil([this] { return evolves->isInit; }, 3));
  }
  // The screen on its evolution tab, pressed through the pointer.
  PopUp_Full_Upgrade* OpenEvolve() {
    // Callers assert on the null, since the tab can only be pressed on a panel that opened.
    PopUp_Full_Upgrade* screen = OpenPanel();
    if (!screen) return nullptr;
    Click(Tab(screen, PopUp_Full_Upgrade_Menu::Evolve)->thisBtn.get());
    return screen;
  }
  // Hands out the live table row, not a copy, so a price written through it is the one the game
  // charges.
  Entity_Evolve::Param& Row(EvolveType type) {
    return TableManager::Instance()->entityEvolve->sheets[0].list[static_cast<size_t>(type)];
  }
  EvolveData& Track(EvolveType type) { return evolves->evolveData[static_cast<size_t>(type)]; }
  static UpgradeEvolveSlot* Slot(PopUp_Full_Upgrade* screen, EvolveType type) {
    return screen->evolveSlots[static_cast<size_t>(type)].get();
  }
  // A saved level as the save layer holds it (a protected integer); -1 when missing.
  static int SavedLevel(const std::string& key) { return ObscuredPrefsManager::Get(key, ObscuredInt(-1)); }
  EvolveManager* evolves = nullptr;
};

TEST_F(EvolutionTest, AFreshSaveWritesSixLevelsOfOneAndResetAllSaysItIsAlreadyReset) {
  for (const EvolveData& data : evolves->evolveData) {
    EXPECT_EQ(data.Lv, 1);
    // The save key is built from the track's name, so renaming an enum value would orphan saved
    // levels.
    EXPECT_EQ(data.lvkey, "Evolve_" + EnumToString(data.Type()) + "_Lv");
    EXPECT_TRUE(ObscuredPrefsManager::HasKey(data.lvkey)) << data.lvkey;
    EXPECT_EQ(SavedLevel(data.lvkey), 1);
  }
  const TableManager* tables = TableManager::Instance();
  EXPECT_EQ(evolves->evolutionResetGem, tables->entityGlobalConfig->keyValueManager.GetValue<int>("EvolutionResetGem"));
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  // At level 1 there is nothing to give back, so the button shows a limit text in place of a gem
  // price.
  EXPECT_EQ(Slot(screen, EvolveType::Atk)->slotResetBtnTmp->text(), "리셋 제한");
  Click(screen->evolveUpgrade->resetBtn.get());
  EXPECT_EQ(LastToast(), "이미 초기화 상태입니다.");
}

TEST_F(EvolutionTest, ASavedLevelOutsideTheTrackLoadsAsTheNearestAndIsSaved) {
  const int max = Row(EvolveType::Atk).maxLevel;
  // Below the track, above it and inside it: 0 and -5 rise to 1, seven past the maximum falls to
  // the maximum, and 3 stays.
  const struct {
    int saved, loaded;
  } cases[] = {{0, 1}, {-5, 1}, {max + 7, max}, {3, 3}};
  for (const auto& c : cases) {
    EvolveData data;
    // Init comes first because it gives the track its save key. Load then corrects the level and
    // writes the corrected one back under that key.
    data.Init(0);
    ObscuredPrefsManager::Set(data.lvkey, ObscuredInt(c.saved));
    data.Load();
    EXPECT_EQ(data.Lv, c.loaded) << c.saved;
    EXPECT_EQ(SavedLevel(data.lvkey), c.loaded) << c.saved;
  }
}

TEST_F(EvolutionTest, BuyingTheLastLevelCompletesTheTrackAndAFurtherPressChangesNothing) {
  const int max = Row(EvolveType::MaxHP).maxLevel;
  // One level short of the end, with points for three purchases: the first press completes the
  // track and the remaining two prices show whether a later press still charges.
  Track(EvolveType::MaxHP).SetLv(max - 1);
  SetGoods(RT::LevelUpPoint, 3 * Row(EvolveType::MaxHP).levelUpCost);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  UpgradeEvolveSlot* slot = Slot(screen, EvolveType::MaxHP);
  Click(slot->upgradeBtn.get());
  EXPECT_EQ(Track(EvolveType::MaxHP).Lv, max);
  EXPECT_EQ(SavedLevel(Track(EvolveType::MaxHP).lvkey), max);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 2 * Row(EvolveType::MaxHP).levelUpCost);
  EXPECT_EQ(slot->upgradeBtnTmp->text(), "완료");
  EXPECT_EQ(slot->valueTmp->text(), "<color=#00F52E>lv." + std::to_string(max) + "</color>");
  // The wallet could pay for this press, so only the maximum level can refuse it.
  Click(slot->upgradeBtn.get());
  EXPECT_EQ(Track(EvolveType::MaxHP).Lv, max);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 2 * Row(EvolveType::MaxHP).levelUpCost);
}

TEST_F(EvolutionTest, TooFewPointsChangeNothingSilently) {
  // One point short of the price, the closest amount that must still be refused.
  SetGoods(RT::LevelUpPoint, Row(EvolveType::Atk).levelUpCost - 1);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  // Clears any earlier toast, so the empty text below can only mean that this press showed none.
  AlarmPopup::ClearLastShown();
  Click(Slot(screen, EvolveType::Atk)->upgradeBtn.get());
  EXPECT_EQ(Track(EvolveType::Atk).Lv, 1);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), Row(EvolveType::Atk).levelUpCost - 1);
  EXPECT_EQ(LastToast(), "");
}

// Level 5 is four levels above the start. The reset costs 4 x 10 = 40 of the 100 gems and returns
// 4 x 2 = 8 points, which join the 1 already held to make 9.
TEST_F(EvolutionTest, ASingleResetTakesGemsPerLevelAndReturnsThePointsTheTrackCost) {
  Row(EvolveType::GoldObtain).levelUpCost = 2;
  evolves->evolutionResetGem = 10;
  Track(EvolveType::GoldObtain).SetLv(5);
  SetGoods(RT::Gem, 100);
  SetGoods(RT::LevelUpPoint, 1);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  UpgradeEvolveSlot* slot = Slot(screen, EvolveType::GoldObtain);
  EXPECT_EQ(slot->slotResetBtnTmp->text(), "<sprite name=Gem>x40");
  Click(slot->slotResetBtn.get());
  EXPECT_EQ(Track(EvolveType::GoldObtain).Lv, 1);
  EXPECT_EQ(SavedLevel(Track(EvolveType::GoldObtain).lvkey), 1);
  EXPECT_DOUBLE_EQ(Held(RT::Gem), 60);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 9);
  EXPECT_EQ(slot->slotResetBtnTmp->text(), "리셋 제한");
  // Level 1 again: the reset is refused with its reason.
  Click(slot->slotResetBtn.get());
  EXPECT_EQ(LastToast(), "레벨이 낮아 리셋할 수 없습니다.");
  // A refused reset must not take gems, so the 60 left by the first one are still there.
  EXPECT_DOUBLE_EQ(Held(RT::Gem), 60);
}

TEST_F(EvolutionTest, ResetAllGivesBackWhatTheTracksCostAndKeepsPointsFromElsewhere) {
  evolves->evolutionResetGem = 10;
  Row(EvolveType::Atk).levelUpCost = 3;
  // Level 4 took three purchases at 3 points each.
  Track(EvolveType::Atk).SetLv(4);         // 9 points
  Track(EvolveType::CriticalUUAtkRatio).SetLv(3);  // 2 x its cost
  // The second track keeps the table's own price, so its share is computed and not written as a
  // number.
  const double spent = 9 + 2.0 * Row(EvolveType::CriticalUUAtkRatio).levelUpCost;
  SetGoods(RT::LevelUpPoint, 5);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  // The price counts the levels above 1 over all tracks: 3 + 2 = 5, at 10 gems each.
  EXPECT_EQ(screen->evolveUpgrade->resetTmp->text(), "<sprite name=Gem>x50 전체 초기화");

  // Short of gems: the not-enough toast, nothing changes.
  SetGoods(RT::Gem, 49);
  Click(screen->evolveUpgrade->resetBtn.get());
  EXPECT_EQ(LastToast(), "재화가 부족합니다.");
  EXPECT_EQ(Track(EvolveType::Atk).Lv, 4);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 5);

  SetGoods(RT::Gem, 50);
  Click(screen->evolveUpgrade->resetBtn.get());
  for (const EvolveData& data : evolves->evolveData) {
    EXPECT_EQ(data.Lv, 1);
    EXPECT_EQ(SavedLevel(data.lvkey), 1);
  }
  EXPECT_DOUBLE_EQ(Held(RT::Gem), 0);
  // The refund is added to the wallet. The 5 points that were never spent on a track must survive
  // it.
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 5 + spent);
  EXPECT_EQ(screen->evolveUpgrade->resetTmp->text(), "<sprite name=Gem>x0 전체 초기화");
}

TEST_F(EvolutionTest, HoldingTheBuyButtonBuysAtOnceThenSoonerAndSoonerUntilReleased) {
  Row(EvolveType::Atk).levelUpCost = 1;
  // At one point a level the wallet covers 1000 purchases, so it does not run dry early and cut
  // the hold short.
  SetGoods(RT::LevelUpPoint, 1000);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  UpgradeEvolveSlot* atk = Slot(screen, EvolveType::Atk);
  ExpectHoldCadence(HoldAndTime(*atk->upgradeBtn, [this] { return Track(EvolveType::Atk).Lv; }));
}

TEST_F(EvolutionTest, TheBadgeAsksForPointsCoveringATrackBelowItsMaximum) {
  // With every track full, even a million points must not raise the badge.
  for (EvolveData& data : evolves->evolveData) data.SetLv(data.MaxLevel());
  SetGoods(RT::LevelUpPoint, 1e6);
  EXPECT_FALSE(evolves->HasRedDot());
  EXPECT_EQ(evolves->GetRedDotType(), RedDotType::UpgradeGroup_Evolve);
  Track(EvolveType::LuckboxRatio).SetLv(1);
  EXPECT_TRUE(evolves->HasRedDot());
  // One point below the price of the only open track, so the badge goes out again.
  SetGoods(RT::LevelUpPoint, Row(EvolveType::LuckboxRatio).levelUpCost - 1);
  EXPECT_FALSE(evolves->HasRedDot());
}

TEST_F(EvolutionTest, ABoughtAttackEvolutionRaisesTheHeroAttack) {
  const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
  ASSERT_NE(data, nullptr);
  SetGoods(RT::LevelUpPoint, Row(EvolveType::Atk).levelUpCost);
  PopUp_Full_Upgrade* screen = OpenEvolve();
  ASSERT_NE(screen, nullptr);
  // At level 1 the hero already has the start value, as a percentage. The first purchase adds one
  // step, which gives (start + step) x 100 at level 2.
  EXPECT_DOUBLE_EQ(data->StatData->atkData.evolveAtkRatio.ToDouble(), Row(EvolveType::Atk).startValue * 100.0);
  Click(Slot(screen, EvolveType::Atk)->upgradeBtn.get());
  ASSERT_EQ(Track(EvolveType::Atk).Lv, 2);
  const Entity_Evolve::Param& row = Row(EvolveType::Atk);
  // A small tolerance, because the sum is made from table floats and compared as doubles.
  EXPECT_NEAR(data->StatData->atkData.evolveAtkRatio.ToDouble(), (row.startValue + row.levelUpValue) * 100.0, 1e-4);
  EXPECT_NE(Slot(screen, EvolveType::Atk)->descTmp->text().find(LocalizationUtil::GetKoreanStatName(EvolveType::Atk)),
            std::string::npos);
}

TEST_F(EvolutionTest, ATrackWithoutARowSaysSoAndBuysNothing) {
  // Track indexes run from 0 to 5, so 6 and -1 are the nearest ones outside on either side.
  EXPECT_EQ(UpgradeEvolveSlot::DescText(6), "알 수 없는 진화 타입</color>");
  EXPECT_EQ(UpgradeEvolveSlot::DescText(-1), "알 수 없는 진화 타입</color>");
  // Plenty of points, so a missing row is the only reason left to refuse.
  SetGoods(RT::LevelUpPoint, 1000);
  EXPECT_EQ(evolves->Upgrade(6), EvolveManager::Result::NoRow);
  TableManager::Instance()->entityEvolve->sheets[0].list.pop_back();  // GoldObtain loses its row
  // A valid track type whose row is gone must be refused in the same way as an index outside the
  // range.
  EXPECT_EQ(evolves->Upgrade(static_cast<int>(EvolveType::GoldObtain)), EvolveManager::Result::NoRow);
  EXPECT_DOUBLE_EQ(Held(RT::LevelUpPoint), 1000);
}
}  // namespace
