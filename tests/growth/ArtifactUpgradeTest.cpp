// The artifact, transcendent artifact and transcendent growth tabs of the growth panel in the booted game:
// chance attempts paid in stones, the refund at the maximum, the all-upgrade behind the overlay, the
// transcendent bonuses that stop at their maximum, the locked tabs, and the collection toast.

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeArtifactSlot.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "rewards/Popup_Reward.h"
#include "tests/growth/UpgradeScreenScene.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"
#include "ui/LocalizationUtil.h"
#include "ui/UtilityButtons.h"

namespace {
using AT = Dev::ArtifactsType;
using Menu = PopUp_Full_Upgrade_Menu;
using RT = Dev::RewardType;

// Prices, chances and levels are set straight in the booted game's tables and records, and the
// slots are then pressed as a player would. Direct calls to Upgrade are kept for presses that the
// button itself would block, or for long runs.
class ArtifactUpgradeTest : public UpgradeScreenScene {
 protected:
  void SetUp() override {
    UpgradeScreenScene::SetUp();
    tables = TableManager::Instance();
  }
  // The panel opened from the HUD on one tab, pressed through the pointer.
  PopUp_Full_Upgrade* Open(Menu tab) {
    PopUp_Full_Upgrade* panel = OpenPanel();
    // Null means the panel did not open; callers assert on it before they touch a slot.
    if (!panel) return nullptr;
    // The press goes through the tab's own button, so its lock applies. A caller that wants a
    // transcendent tab has to meet the condition first.
    Click(Tab(panel, tab)->thisBtn.get());
    return panel;
  }
  void SetChance(float percent) {
    // Sets all rows alike so that the result does not depend on the slot's level. The tests use 0
    // and 100, which make the random roll certain.
    for (auto& row : tables->artifactsProbability->sheets[0].list) row.levelUpProbability = percent;
  }
  // The toast of the last success gone, as it is a couple of seconds later (it stands over the top row).
  void DismissToast() {
    if (InfoPopup* toast = InfoPopup::_instance.get()) {
      // The text is cleared as well as hidden, so a later check cannot match what an earlier
      // success left behind.
      toast->descTmp->SetText("");
      toast->gameObject()->SetActive(false);
    }
  }
  // Relies on the stone rewards standing in the same order as the artifact types, starting at
  // ArtifactsAtkStone. An entry added to one enum alone would pair artifacts with the wrong
  // stones.
  static RT StoneOf(AT type) { return static_cast<RT>(static_cast<int>(RT::ArtifactsAtkStone) + static_cast<int>(type)); }
  TableManager* tables = nullptr;
};

TEST_F(ArtifactUpgradeTest, AnAttemptSpendsOneStoneAndRisesOnlyWhenTheRollIsWithinTheChance) {
  PopUp_Full_Upgrade* panel = Open(Menu::Artifact);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->artifactSlots[0]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->slots[0]->gameObject()->activeInHierarchy());  // one window at a time
  UpgradeArtifactSlot* atk = panel->artifactSlots[static_cast<size_t>(AT::ArtifactsAtk)].get();

  // No stone: the button cannot be pressed and a press that arrives changes nothing.
  SetGoods(StoneOf(AT::ArtifactsAtk), 0);
  // Redraws the slot from the goods just set, which decides whether the button can be pressed.
  atk->Init();
  EXPECT_FALSE(atk->thisBtn->interactable());
  // Called directly because the button is disabled: Upgrade has to check the stones itself and not
  // rely on the button.
  atk->Upgrade();
  EXPECT_EQ(upgrades->artfactsDatas[0].lv, 0);

  struct Case {
    float chance;
    // The level runs 0 to 1, stays at 1 on the failed roll, then reaches 2, while the three stones
    // go 3, 2, 1, 0.
    int levelAfter;
  } cases[] = {{100, 1}, {0, 1}, {100, 2}};
  SetGoods(StoneOf(AT::ArtifactsAtk), 3);
  double stones = 3;
  for (const Case& c : cases) {
    SetChance(c.chance);
    DismissToast();
    atk->Init();
    Click(atk->thisBtn.get());
    // The stone is gone whether the roll succeeds or not. The decrement is fine inside the macro,
    // which evaluates its arguments once.
    EXPECT_DOUBLE_EQ(Held(StoneOf(AT::ArtifactsAtk)), --stones) << c.chance;
    EXPECT_EQ(upgrades->artfactsDatas[0].lv, c.levelAfter) << c.chance;
    EXPECT_EQ(ObscuredPrefsManager::Get<int>("Artifacts_ArtifactsAtk_Lv", -1), c.levelAfter) << c.chance;
    if (c.chance == 0) {
      EXPECT_TRUE(atk->failPs->isPlaying());
      EXPECT_TRUE(!InfoPopup::_instance || !InfoPopup::_instance->gameObject()->activeSelf());
    } else {
      ASSERT_TRUE(InfoPopup::_instance);
      // The toast shows what this one level added, so it reads 1.00% at level 2 as well; the
      // description below holds the total of 2.00%.
      EXPECT_EQ(InfoPopup::_instance->descTmp->text(), "1.00% <sprite name=StatusUp>");
    }
  }
  EXPECT_EQ(atk->valueTmp->text(), "<color=#00F52E>lv.2</color>");
  EXPECT_NE(atk->descTmp->text().find("2.00%"), std::string::npos) << atk->descTmp->text();
  // The last line is stones held over stones needed. "\n0/1" is four characters long, so finding
  // it at size minus 4 means that the text ends with it.
  EXPECT_EQ(atk->nextTmp->text().rfind("\n0/1"), atk->nextTmp->text().size() - 4) << atk->nextTmp->text();

  // A dozen stones stay whole numbers to the last one.
  SetChance(100);
  SetGoods(StoneOf(AT::ArtifactsAtk), 12);
  atk->Init();
  // Each pass checks the count before it spends, from 12/1 down to 1/1. With the chance at 100 the
  // level goes from 2 to 14.
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(atk->nextTmp->text().substr(atk->nextTmp->text().rfind('\n')), "\n" + std::to_string(12 - i) + "/1");
    atk->Upgrade();
  }
  EXPECT_EQ(upgrades->artfactsDatas[0].lv, 14);
  // An exact comparison on purpose: a tiny remainder from repeated subtraction would fail here,
  // where a tolerant one would let it pass.
  EXPECT_EQ(GoodsManager::Instance()->GetGoodsValue(StoneOf(AT::ArtifactsAtk)), BigDouble::Zero());
}

TEST_F(ArtifactUpgradeTest, AtTheMaximumTheLeftoverStonesTradeForAHundredGemsEach) {
  auto& row = tables->entityArtifacts->sheets[0].list[static_cast<size_t>(AT::ArtifactsDef)];
  // Set before the panel opens, so the slot is first drawn in its maximum state.
  upgrades->artfactsDatas[static_cast<size_t>(AT::ArtifactsDef)].SetLv(static_cast<int>(row.maxLevel));
  SetGoods(StoneOf(AT::ArtifactsDef), 7);
  SetGoods(RT::Gem, 5);
  PopUp_Full_Upgrade* panel = Open(Menu::Artifact);
  ASSERT_NE(panel, nullptr);
  UpgradeArtifactSlot* def = panel->artifactSlots[static_cast<size_t>(AT::ArtifactsDef)].get();
  EXPECT_NE(def->nextTmp->text(), "");
  // At the maximum the upgrade button is disabled and the trade button takes over, offering the
  // whole leftover at once: 7 stones at 100 gems make 700.
  EXPECT_FALSE(def->thisBtn->interactable());
  ASSERT_TRUE(def->rewardPayGo->activeSelf());
  EXPECT_EQ(def->rewardPayTmp->text(), "<sprite name=Gem>x700");
  def->Upgrade();  // at the maximum an attempt spends nothing
  EXPECT_DOUBLE_EQ(Held(StoneOf(AT::ArtifactsDef)), 7);

  // One press trades all seven stones: 5 + 700 = 705 gems, no stones left, and the trade button
  // hides.
  Click(def->rewardPayBtn.get());
  EXPECT_DOUBLE_EQ(Held(RT::Gem), 705);
  EXPECT_DOUBLE_EQ(Held(StoneOf(AT::ArtifactsDef)), 0);
  EXPECT_FALSE(def->rewardPayGo->activeSelf());
  EXPECT_TRUE(Popup_Reward::Instance);
}

TEST_F(ArtifactUpgradeTest, AnAllUpgradeSpendsEveryStoneBehindTheOverlayAndOpensTheTranscendentTab) {
  SetChance(100);
  // Every artifact but the last at 100 already; the last has the stones to reach it, the others none.
  for (size_t i = 0; i + 1 < upgrades->artfactsDatas.size(); ++i) upgrades->artfactsDatas[i].SetLv(100);
  // Three sure attempts from 97 land exactly on 100, so the last stone is also the one that
  // completes the whole set.
  upgrades->artfactsDatas.back().SetLv(97);
  const AT last = static_cast<AT>(upgrades->artfactsDatas.size() - 1);
  SetGoods(StoneOf(last), 3);
  bool opened = false;
  // Subscribed before the upgrade, as the event fires during it. The handler writes to a local, so
  // it is removed again below, while that local still exists.
  auto sub = upgrades->TranscendentArtifactOpen.AddListener(nullptr, [&] { opened = true; });
  PopUp_Full_Upgrade* panel = Open(Menu::Artifact);
  ASSERT_NE(panel, nullptr);
  Click(panel->allUpgradeBtns[0]->allUpgradeBtn.get());
  EXPECT_TRUE(BlackoutPanel::_instance && BlackoutPanel::_instance->gameObject()->activeSelf());
  // The overlay going away marks the end of the run; levels and stones are read only after that.
  ASSERT_TRUE(TickUntil([] { return !BlackoutPanel::_instance->gameObject()->activeSelf(); }, 2));
  EXPECT_EQ(upgrades->artfactsDatas.back().lv, 100);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("Artifacts_" + EnumToString(last) + "_Lv", -1), 100);
  EXPECT_DOUBLE_EQ(Held(StoneOf(last)), 0);
  EXPECT_TRUE(upgrades->IsArtifactAllClear());
  EXPECT_TRUE(opened);
  upgrades->TranscendentArtifactOpen.RemoveListener(sub);

  // The transcendent tab opens now; with no stone at all its all-upgrade changes nothing and ends.
  Click(Tab(panel, Menu::TranscendentArtifact)->thisBtn.get());
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::TranscendentArtifact);
  ASSERT_TRUE(panel->transcendentArtifactSlots[0]->gameObject()->activeInHierarchy());
  Click(panel->allUpgradeBtns[1]->allUpgradeBtn.get());
  // A run with nothing to spend must close the overlay too, or the player would be left behind it.
  ASSERT_TRUE(TickUntil([] { return !BlackoutPanel::_instance->gameObject()->activeSelf(); }, 2));
  for (const auto& record : upgrades->transcendentArtifactsDatas) EXPECT_EQ(record.lv, 0);
  // The default is -1, so reading 0 shows that the level was really written, though no upgrade
  // took place.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("TranscendentArtfacts_TranscendentArtifactsLifeSteal_Lv", -1), 0);
}

TEST_F(ArtifactUpgradeTest, ATranscendentAttemptFailsWithItsLogLineAndSucceedsWithoutRecomputingTheStats) {
  for (auto& a : upgrades->artfactsDatas) a.SetLv(100);
  // Checks the condition again once the levels are in place, so that the tab is open when it is
  // pressed.
  upgrades->TrOpenCheck();
  // One stone for the failed attempt and one for the success; both are spent.
  SetGoods(RT::TranscendentArtifactsLifeStealStone, 2);
  PopUp_Full_Upgrade* panel = Open(Menu::TranscendentArtifact);
  ASSERT_NE(panel, nullptr);
  auto* steal = panel->transcendentArtifactSlots[1].get();
  // The chance is changed with the panel already open and without a new Init, so the attempt has
  // to read it from the table at the time of the press.
  SetChance(0);
  Click(steal->thisBtn.get());
  EXPECT_EQ(upgrades->transcendentArtifactsDatas[1].lv, 0);
  EXPECT_TRUE(steal->failPs->isPlaying());
  SetChance(100);
  DismissToast();
  Click(steal->thisBtn.get());
  EXPECT_EQ(upgrades->transcendentArtifactsDatas[1].lv, 1);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("TranscendentArtfacts_TranscendentArtifactsLifeSteal_Lv", -1), 1);
  EXPECT_DOUBLE_EQ(Held(RT::TranscendentArtifactsLifeStealStone), 0);
  EXPECT_EQ(steal->valueTmp->text(), "<color=#00F52E>lv.1</color>");
  // A single level of this artifact is worth 0.2%, where the ordinary attack artifact gives 1.00%.
  EXPECT_NE(steal->descTmp->text().find("0.2%"), std::string::npos) << steal->descTmp->text();
}

TEST_F(ArtifactUpgradeTest, TranscendentGrowthChargesOnlyTheLevelsLeftAndAPressAtTheMaximumEndsTheHold) {
  // A reference into the live table. With a cost of 10 and a factor of 1 each level costs the
  // same, which keeps the sums below simple.
  auto& row = tables->entityGrowth->sheets[1].list[0];  // AtkRatio
  row.levelUpCost = 10;
  row.levelUpCostIncreaseFactor = 1;
  // Attack growth at 1000 is the condition that opens this tab.
  upgrades->growthDatas[0].SetLv(1000);
  auto& record = upgrades->transcendentGrowthDatas[0];
  EXPECT_EQ(record.Lv, 0);
  const auto currency = static_cast<RT>(row.levelUpCostCurrencyType);
  SetGoods(currency, 1000);
  PopUp_Full_Upgrade* panel = Open(Menu::TranscendentGrowth);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::TranscendentGrowth);
  TStatUpgradeSlot* atk = panel->transcendentSlots[0].get();
  ASSERT_TRUE(atk->gameObject()->activeInHierarchy());
  EXPECT_EQ(atk->lvTmp->text(), "Lv.0");
  EXPECT_EQ(atk->descTmp->text().rfind("0%▶ <color=green>", 0), 0u) << atk->descTmp->text();

  // Three levels are left while the step is ten, so the price shown is 3 × 10 = 30 and not 100,
  // and 1000 becomes 970.
  record.SetLv(row.maxLevel - 3);
  Click(panel->stepButtons[2]->thisBtn.get());  // x10
  EXPECT_EQ(atk->nextTmp->text(), "<sprite name=" + EnumToString(currency) + ">x30");
  Click(atk->thisBtn.get());
  EXPECT_EQ(record.Lv, row.maxLevel);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("TranscendentGrowth_AtkRatio_Lv", -1), row.maxLevel);
  EXPECT_DOUBLE_EQ(Held(currency), 970);
  EXPECT_FALSE(atk->thisBtn->interactable());
  // The arrow separates the current value from the next one, so it goes away when there is no next
  // level.
  EXPECT_EQ(atk->descTmp->text().find("▶"), std::string::npos);

  // Stands for a button still held down when the maximum is reached. Upgrade has to clear the flag
  // itself, as the disabled button no longer takes part, and must spend nothing.
  atk->_isClick = true;
  atk->Upgrade();
  EXPECT_FALSE(atk->_isClick);
  EXPECT_EQ(record.Lv, row.maxLevel);
  EXPECT_DOUBLE_EQ(Held(currency), 970);
}

TEST_F(ArtifactUpgradeTest, ALockedTranscendentTabTellsItsConditionAndOpensOnceItIsMet) {
  // One level short of the condition.
  upgrades->growthDatas[0].SetLv(999);
  PopUp_Full_Upgrade* panel = Open(Menu::Reinforce);
  ASSERT_NE(panel, nullptr);
  BtnSetAsLastSibling_Upgrade_Active* growthTab = Tab(panel, Menu::TranscendentGrowth);
  ASSERT_TRUE(growthTab->lockGo->activeSelf());
  AlarmPopup::ClearLastShown();
  Click(growthTab->thisBtn.get());
  // A press on a locked tab leaves the menu where it was and only shows the reason.
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Reinforce);
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "일반성장 공격력 레벨 1000달성을 해야합니다.");
  // The other transcendent tab has its own condition, artifact levels, and so its own message.
  Click(Tab(panel, Menu::TranscendentArtifact)->thisBtn.get());
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Reinforce);
  EXPECT_EQ(AlarmPopup::LastShown()->text, LocalizationManager::Current()->GetLocalizedString("AllArtifactsMaxLevelCondition"));

  // Reaching the level does not remove the lock by itself: the first press clears it and stays on
  // the current tab, and the second one switches.
  upgrades->growthDatas[0].SetLv(1000);
  DismissToast();
  Click(growthTab->thisBtn.get());
  EXPECT_FALSE(growthTab->lockGo->activeSelf());
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::Reinforce) << "the lock goes first";
  Click(growthTab->thisBtn.get());
  EXPECT_EQ(upgrades->PopUpFullUpgradeMenu, Menu::TranscendentGrowth);
  EXPECT_TRUE(panel->transcendentSlots[0]->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->slots[0]->gameObject()->activeInHierarchy());
}

TEST_F(ArtifactUpgradeTest, TheCollectionToastListsEachTotalThatMovedSinceSetUp) {
  CallectManager* book = CallectManager::Instance();
  ASSERT_TRUE(book && book->isInit);
  // An empty text means that the stored totals match the current ones, which makes this the zero
  // point for the changes below.
  EXPECT_EQ(book->GetAlarmData(), "");
  // Moving the old total stands in for a change of the current one. The text shows current minus
  // old: 0 - (-0.0125) gives up 1.25%, and 0 - 0.5 gives down 50%.
  book->oldData[Dev::CallPetType::AtkRatio] = -0.0125f;
  book->oldData[Dev::CallPetType::HpRatio] = 0.5f;
  const std::string expected =
      "<sprite name=AtkRatio> " + LocalizationUtil::GetKoreanStatName(Dev::CallPetType::AtkRatio) +
      " : <sprite name=StatusUp> 1.25%\n" + "<sprite name=HpRatio> " +
      LocalizationUtil::GetKoreanStatName(Dev::CallPetType::HpRatio) + " : <sprite name=StatusDown> -50.00%\n";
  // Reading the text does not use it up: the call to Alarm::Init that follows produces the same
  // one again.
  EXPECT_EQ(book->GetAlarmData(), expected);
  // The false result does not mean that nothing was shown; the toast is up all the same.
  EXPECT_FALSE(Alarm::Init(Dev::AlarmStatType::Collect));  // a summary, not a stat comparison
  ASSERT_TRUE(InfoPopup::_instance);
  EXPECT_EQ(InfoPopup::_instance->descTmp->text(), expected);
}
}  // namespace
