// The upgrade screen's ring window, pressed through the pointer in the booted game: selecting a stone,
// buying its levels for stones and powder, the full stone, and the ring upgrade once all four are full.

#include <gtest/gtest.h>

#include <string>

#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/RingManager.h"
#include "growth/RingMenu.h"
#include "growth/RingStonesInfoReceiver.h"
#include "tests/growth/UpgradeScreenScene.h"

namespace {
using RT = Dev::RewardType;
using Stone = Dev::RingStoneType;

// Presses the ring window through the pointer in the booted game and checks each press on two
// sides: the labels the window draws, and the levels, wallet amounts and saved counters behind
// them. OpenRing leads to the window, Of reads the live stone records, and expected prices come
// from RingManager::Price through the shared formatter, so the tests follow the price rules and
// not fixed numbers. The tests share the ring manager through rings, which SetUp fills before any
// body runs.
class RingWindowTest : public UpgradeScreenScene {
 protected:
  // The ring manager must report isInit before a test reads stoneData. A fatal failure here makes
  // gtest skip the test body, so no test runs on a manager that is still loading.
  void SetUp() override {
    UpgradeScreenScene::SetUp();
    rings = RingManager::Instance();
    ASSERT_TRUE(TickUntil([this] { return rings->isInit; }, 3));
  }
  // Returns null when the panel does not open, or when the ring menu is still inactive after its
  // tab was clicked. Callers assert on the result before they use it.
  RingMenu* OpenRing() {
    PopUp_Full_Upgrade* screen = OpenPanel();
    if (!screen) return nullptr;
    Click(Tab(screen, PopUp_Full_Upgrade_Menu::Ring)->thisBtn.get());
    RingMenu* menu = screen->ringMenu.get();
    return menu && menu->gameObject()->activeInHierarchy() ? menu : nullptr;
  }
  // Returns a reference into the manager's own array, indexed by the enum value, so a level read
  // again after a click is the new one. The purchase loops below depend on that.
  StoneData& Of(Stone s) { return rings->stoneData[static_cast<size_t>(s)]; }
  // An unset label reads as an empty string, so it fails as a text mismatch and does not crash the
  // run.
  static std::string Text(const engine::Ref<engine::Text>& label) { return label ? label->text() : std::string(); }
  // The stone mission's counter as the chain keeps it (its one-time form while the current step counts so).
  static int StoneMissions() {
    // Adding both counters makes one press read as plus one whichever form took it. The tests
    // compare the sum with an earlier reading, not with a fixed number.
    return ObscuredPrefsManager::Get<int>("MissionStoneUpgrade", 0) + ObscuredPrefsManager::Get<int>("MissionStoneUpgradeOneTime", 0);
  }
  static std::string PriceText(RT currency, const BigDouble& price) {
    return FormatHelper::FormatGoodsAmount(currency, FormatHelper::Format(price, 2, true));
  }
  // The loops that click until level 10 have no other way out, so the wallet has to outlast every
  // purchase they make.
  void Rich() {
    for (RT t : {RT::AttackStone, RT::GoldStone, RT::RecoveryStone, RT::LuckyBoxStone, RT::MagicPowder}) SetGoods(t, 1e9);
  }
  // Borrowed from the singleton and not owned by the fixture; null until SetUp has run.
  RingManager* rings = nullptr;
};

TEST_F(RingWindowTest, SelectingAStoneShowsItsNameLevelValuesAndNextPrice) {
  RingMenu* menu = OpenRing();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Text(menu->ringnameTmp), "고양이 발톱의 여신 엔젤링");
  for (const auto& label : menu->ringStonesBtnTmp) EXPECT_EQ(Text(label), "Lv.1");
  Click(menu->stoneSelectBtns[static_cast<size_t>(Stone::RecoveryStone)].get());
  EXPECT_EQ(menu->_ringStoneType, Stone::RecoveryStone);
  EXPECT_EQ(Text(menu->stonenameTmp), "회복석");
  EXPECT_EQ(Text(menu->stoneEstatTmp), "RecoveryStone");
  EXPECT_EQ(Text(menu->stoneDescTmp), "쿨타임 증가에 필요한 스톤");
  const StoneData& stone = Of(Stone::RecoveryStone);
  // The detail line joins the current level, its value and the value one level up, here levels 1
  // and 2.
  EXPECT_EQ(Text(menu->stoneDetailTmp), "Lv.1 " + stone.valueText + " → " + stone.ValueTextAt(2));
  // The last argument is the level the stone stands on, so 1 gives the price of going from 1 to 2.
  const auto [stones, powder] = RingManager::Price(rings->ringType, Stone::RecoveryStone, 1);
  EXPECT_EQ(Text(menu->needStoneTmp), PriceText(RT::RecoveryStone, stones));
  EXPECT_EQ(Text(menu->needMagicPowderTmp), PriceText(RT::MagicPowder, powder));
  // The fill is the selected stone's level out of ten: level 1 gives 0.1, and level 2 gives 0.2 in
  // the next test.
  EXPECT_FLOAT_EQ(menu->ringUpgradeFillImg->fillAmount(), 0.1f);
}

TEST_F(RingWindowTest, APressBuysOneLevelOnlyWhenTheWalletCoversBothPrices) {
  RingMenu* menu = OpenRing();
  ASSERT_NE(menu, nullptr);
  Click(menu->stoneSelectBtns[static_cast<size_t>(Stone::GoldStone)].get());
  SetGoods(RT::GoldStone, 0);
  SetGoods(RT::MagicPowder, 0);
  // Read before the refused press, so the same baseline serves both the refusal and the later paid
  // press.
  const int missions = StoneMissions();
  Click(menu->stonesUpgradeBtn.get());
  EXPECT_EQ(Of(Stone::GoldStone).lv, 1) << "an empty wallet buys nothing";
  EXPECT_EQ(StoneMissions(), missions) << "and counts nothing";

  const auto [stones, powder] = RingManager::Price(rings->ringType, Stone::GoldStone, 1);
  // The leftovers differ, 5 stones and 7 powder, so a double charge or a charge to the wrong
  // currency shows up in the amounts held.
  SetGoods(RT::GoldStone, stones.ToDouble() + 5);
  SetGoods(RT::MagicPowder, powder.ToDouble() + 7);
  int upEvents = 0;
  // Added after the refused press, so the count covers the paid press alone.
  EventManager::Instance()->event_RingStoneUpEvent.AddListener(menu, [&] { ++upEvents; });
  Click(menu->stonesUpgradeBtn.get());
  EXPECT_EQ(Of(Stone::GoldStone).lv, 2);
  // The fallback of 0 cannot pass for a saved level, so this holds only if the purchase wrote the
  // key.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("Ring_GoldStone_Lv", 0), 2);
  EXPECT_DOUBLE_EQ(Held(RT::GoldStone), 5);
  EXPECT_DOUBLE_EQ(Held(RT::MagicPowder), 7);
  EXPECT_EQ(StoneMissions(), missions + 1);
  EXPECT_EQ(upEvents, 1);
  EXPECT_EQ(Text(menu->ringStonesBtnTmp[static_cast<size_t>(Stone::GoldStone)]), "Lv.2") << "redrawn";
  EXPECT_FLOAT_EQ(menu->ringUpgradeFillImg->fillAmount(), 0.2f);
  const auto next = RingManager::Price(rings->ringType, Stone::GoldStone, 2);
  EXPECT_EQ(Text(menu->needStoneTmp), PriceText(RT::GoldStone, next.first));
  EXPECT_FALSE(menu->fxTrashs.empty()) << "the level-up effect";
  // The loop checks nothing when no label matches, so the matches are counted and exactly one is
  // required.
  int valueLabels = 0;
  for (RingStonesInfoReceiver* label : engine::FindObjectsOfType<RingStonesInfoReceiver>())
    if (label->_ringStoneType == Stone::GoldStone) {
      ++valueLabels;
      EXPECT_EQ(Text(label->thisTmp), Of(Stone::GoldStone).valueText);
    }
  EXPECT_EQ(valueLabels, 1);
  EXPECT_EQ(Of(Stone::GoldStone).valueText, Of(Stone::GoldStone).ValueTextAt(2));

  // A full stone: the toast, nothing bought, nothing counted.
  Rich();
  while (Of(Stone::GoldStone).lv < 10) Click(menu->stonesUpgradeBtn.get());
  // Both baselines are taken after the loop, because each purchase on the way to level 10 moved
  // them.
  const int full = StoneMissions();
  const double held = Held(RT::GoldStone);
  // Cleared just before the press, so the toast read afterwards can only come from pressing a full
  // stone.
  AlarmPopup::ClearLastShown();
  Click(menu->stonesUpgradeBtn.get());
  EXPECT_EQ(LastToast(), "맥스레벨");
  EXPECT_EQ(StoneMissions(), full);
  EXPECT_DOUBLE_EQ(Held(RT::GoldStone), held);
}

TEST_F(RingWindowTest, TheLastStonesTenthLevelOffersTheRingUpgradeWhichRestartsTheStonesOnTheNextRing) {
  RingMenu* menu = OpenRing();
  ASSERT_NE(menu, nullptr);
  Rich();
  for (int s = 0; s < 4; ++s) {
    Click(menu->stoneSelectBtns[static_cast<size_t>(s)].get());
    while (Of(static_cast<Stone>(s)).lv < 10) {
      // Checked ahead of each purchase, so the last check sees three full stones and the fourth at
      // level 9, with the ring upgrade still hidden.
      EXPECT_FALSE(menu->ringUpgradeBtnGo->activeSelf());
      Click(menu->stonesUpgradeBtn.get());
    }
  }
  ASSERT_TRUE(menu->ringUpgradeBtnGo->activeInHierarchy());
  EXPECT_FALSE(menu->maxBtnGo->activeSelf());
  Click(menu->ringUpgradeBtn.get());
  // The ring and the redrawn labels are read only after this much game time has passed since the
  // press.
  Seconds(1.5);
  EXPECT_EQ(rings->ringType, Dev::RingType::RING_SHADOW);
  EXPECT_FALSE(menu->ringUpgradeBtnGo->activeSelf());
  for (const auto& label : menu->ringStonesBtnTmp) EXPECT_EQ(Text(label), "Lv.1");
  EXPECT_FLOAT_EQ(menu->ringUpgradeFillImg->fillAmount(), 0.1f);
  EXPECT_EQ(Text(menu->ringnameTmp), "그림자의 여신 엔젤링");
  // The selection is read from the menu, so the check holds for whichever stone is selected after
  // the upgrade.
  const auto [stones, powder] = RingManager::Price(Dev::RingType::RING_SHADOW, menu->_ringStoneType, 1);
  EXPECT_EQ(Text(menu->needStoneTmp), PriceText(RingManager::Currency(menu->_ringStoneType), stones));
  EXPECT_EQ(Text(menu->needMagicPowderTmp), PriceText(RT::MagicPowder, powder));

  // On the last ring the full stones show the max marker instead.
  rings->ringType = Dev::RingType::RING_HEAVEN;
  // The upgrade put the stones back to level 1, so all four are filled again, now at the last
  // ring's prices and from what is left of the same wallet.
  for (int s = 0; s < 4; ++s) {
    Click(menu->stoneSelectBtns[static_cast<size_t>(s)].get());
    while (Of(static_cast<Stone>(s)).lv < 10) Click(menu->stonesUpgradeBtn.get());
  }
  EXPECT_TRUE(menu->maxBtnGo->activeInHierarchy());
  EXPECT_FALSE(menu->ringUpgradeBtnGo->activeSelf());
}

}  // namespace
