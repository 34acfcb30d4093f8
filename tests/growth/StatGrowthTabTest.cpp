// The growth panel in the booted game: opened from the HUD, bought through the pointer, held to repeat,
// locked stats opened by payment, and the steps that stop at a stat's maximum.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeManager.h"
#include "tests/growth/UpgradeScreenScene.h"
#include "ui/InfoPopup.h"
#include "ui/UtilityButtons.h"

namespace {
using ES = Dev::EStatType;

// Opens the growth panel in the booted game, clicks or holds its buttons, and compares what the
// rows show with the level records, the wallet and the saved keys. Row, Record and Slot reach the
// price table, the saved level and the visible row of one stat through the same enum index, and
// all three give access to live data. Tests therefore write prices and levels straight into the
// running game, mostly before the panel opens, and call a row's Init when a later change must
// show. ExpectFits and Bounds measure the layout, while FirstFittingSize is the slow reference for
// the font fitting.
class StatGrowthTabTest : public UpgradeScreenScene {
 protected:
  PopUp_Full_Upgrade* Open() { return OpenPanel(); }
  // A mutable reference into the loaded table itself, so a price written here is the one the
  // running game charges. Sheet 0 lists its rows in enum order.
  Entity_Growth::Param& Row(ES s) {
    return TableManager::Instance()->entityGrowth->sheets[0].list[static_cast<size_t>(s)];
  }
  // Writing Lv through this reference sets the level without going through SetLv.
  GrowthData& Record(ES s) { return upgrades->growthDatas[static_cast<size_t>(s)]; }
  StatUpgradeSlot* Slot(PopUp_Full_Upgrade* panel, ES s) { return panel->slots[static_cast<size_t>(s)].get(); }
};

TEST_F(StatGrowthTabTest, TheHudButtonOpensThirteenStatRowsWithPicturesAndTheStepButtons) {
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->slots.size(), 13u);
  ASSERT_EQ(panel->stepButtons.size(), 3u);
  for (size_t s = 0; s < panel->slots.size(); ++s) {
    StatUpgradeSlot* slot = panel->slots[s].get();
    // The position in slots equals the enum value, which is what lets Slot find a stat by its
    // index.
    EXPECT_EQ(slot->slotIdx, static_cast<int>(s));
    EXPECT_EQ(slot->portImg->sprite(), EnumToString(static_cast<ES>(s)));
    EXPECT_EQ(slot->lvTmp->text(), "Lv.1");
    EXPECT_FALSE(slot->descTitleTmp->text().empty());
  }
  // Attack is 10 at level 1 and 12 at level 2, so each level adds 2. The later tests reuse these
  // numbers.
  EXPECT_EQ(Slot(panel, ES::Atk)->descTmp->text(), "10▶ <color=green>12");
  EXPECT_FALSE(Slot(panel, ES::Atk)->lockGo->activeSelf());
  Click(panel->closeBtn.get());
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

// A label fits its box: its lines within the height and, when it does not wrap, its one line within the width.
void ExpectFits(engine::Text* label, const std::string& row) {
  // Hidden labels are skipped, such as the lock texts of a stat that is already open.
  if (!label || !label->gameObject()->activeInHierarchy()) return;
  const engine::Rect box = label->rectTransform().rect();
  // Half a unit of slack absorbs rounding in the text measurements.
  EXPECT_LE(label->preferredHeight(), box.height + 0.5f) << row << ": " << label->text();
  // A wrapping label breaks at the width of its box, so only its height can overflow.
  if (!label->wordWrapping()) {
    EXPECT_LE(label->preferredWidth(), box.width + 0.5f) << row << ": " << label->text();
  }
}

// The screen rectangle of a rect transform, as (min x, min y, max x, max y) of its world corners.
engine::Vector4 Bounds(const engine::RectTransform& rect) {
  engine::Vector3 c[4];
  rect.GetWorldCorners(c);
  // Corners 0 and 2 lie diagonally opposite, so they alone give the rectangle as long as it is not
  // rotated. In the result x and y are the minimum, z and w the maximum.
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

TEST_F(StatGrowthTabTest, EveryLabelFitsItsBoxNextReadsDifferentlyAndTheGoodsStayInSight) {
  // At half a point a level the two values differ only in the decimal, so a label rounded to whole
  // numbers could not tell them apart reliably.
  Record(ES::Def).Lv = 155;     // 78, then 78.5
  // At 2 a level this is 10 + 2 x 39999 = 80008, and the next value is 80010. Written in thousands
  // with two decimals both would read 80.01, which is the case the comparison below has to catch.
  Record(ES::Atk).Lv = 40000;   // thousands
  for (LanguageType language : {LanguageType::Ko, LanguageType::En}) {
    // The language is set before the panel opens, so the labels are measured as that language
    // draws them.
    SetLanguage(language);
    const char* lang = language == LanguageType::Ko ? "ko" : "en";
    PopUp_Full_Upgrade* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Slot(panel, ES::Def)->descTmp->text(), "78.0▶ <color=green>78.5");
    for (size_t s = 0; s < panel->slots.size(); ++s) {
      StatUpgradeSlot* slot = panel->slots[s].get();
      const std::string row = std::string(lang) + " " + EnumToString(static_cast<ES>(s));
      for (engine::Text* label : {slot->descTitleTmp.get(), slot->descTmp.get(), slot->lvTmp.get(),
                                  slot->lockTitleTmp.get(), slot->lockDescTmp.get()})
        ExpectFits(label, row);
      const std::string& values = slot->descTmp->text();
      const size_t arrow = values.find("▶ <color=green>");
      // A row without the arrow shows no next value, as at the maximum level, and has nothing to
      // compare.
      if (arrow != std::string::npos) {
        EXPECT_NE(values.substr(0, arrow), values.substr(arrow + std::string("▶ <color=green>").size())) << row;
      }
    }
    // The gold the panel spends shows above it.
    auto it = Admin::Instance()->tmpsDic.find("GoldPosTmp");
    ASSERT_NE(it, Admin::Instance()->tmpsDic.end());
    ASSERT_TRUE(it->second && it->second->gameObject()->activeInHierarchy());
    const engine::Vector4 gold = Bounds(it->second->rectTransform());
    const engine::Vector4 shown = Bounds(static_cast<engine::RectTransform&>(panel->transform()));
    // Two rectangles are apart when one lies wholly above, below, right or left of the other, so
    // one true term is enough. Edges that only touch count as apart.
    EXPECT_TRUE(gold.y >= shown.w || gold.w <= shown.y || gold.x >= shown.z || gold.z <= shown.x)
        << "the gold label lies under the open panel";
    // Closed so that the next language starts from a panel opened anew.
    Click(panel->closeBtn.get());
  }
}

TEST_F(StatGrowthTabTest, APurchaseIsComparedExactlyChargedFlooredAndShowsTheToast) {
  // With a factor of 1 every level costs 12.7, and the fraction separates the price compared from
  // the price charged.
  Row(ES::Atk).levelUpCost = 12.7f;
  Row(ES::Atk).levelUpCostIncreaseFactor = 1;
  SetGoods(Dev::RewardType::Gold, 12);
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  StatUpgradeSlot* atk = Slot(panel, ES::Atk);
  // 12 gold does not reach 12.7, although the label shows the floored 12.
  EXPECT_FALSE(atk->thisBtn->interactable());
  EXPECT_EQ(atk->nextTmp->text(), "<sprite name=Gold>x12");
  Click(atk->thisBtn.get());
  EXPECT_EQ(Record(ES::Atk).Lv, 1);
  EXPECT_DOUBLE_EQ(Held(Dev::RewardType::Gold), 12);

  SetGoods(Dev::RewardType::Gold, 13);
  // The wallet was changed behind the panel, so the row is drawn again before its button is read.
  atk->Init();
  EXPECT_TRUE(atk->thisBtn->interactable());
  Click(atk->thisBtn.get());
  EXPECT_EQ(Record(ES::Atk).Lv, 2);
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("Growth_Atk_Lv", 0), 2);
  EXPECT_DOUBLE_EQ(Held(Dev::RewardType::Gold), 1);  // 13 - floor(12.7)
  EXPECT_EQ(atk->lvTmp->text(), "Lv.2");
  ASSERT_TRUE(InfoPopup::_instance);
  EXPECT_EQ(InfoPopup::_instance->descTmp->text(), "<sprite name=StatusUp><sprite name=Atk> 2");

  // A level that moves no stat shows no toast.
  InfoPopup::_instance->descTmp->SetText("");
  // A zero gain leaves defence where it was while the level still rises. The toast text was
  // blanked first, so text left by the attack purchase cannot hide the result.
  Row(ES::Def).levelUpValue = 0;
  Row(ES::Def).levelUpCost = 1;
  Row(ES::Def).levelUpCostIncreaseFactor = 1;
  SetGoods(Dev::RewardType::Gold, 5);
  Click(Slot(panel, ES::Def)->thisBtn.get());
  EXPECT_EQ(Record(ES::Def).Lv, 2);
  EXPECT_EQ(InfoPopup::_instance->descTmp->text(), "");
}

TEST_F(StatGrowthTabTest, APurchaseWithEveryRowShownRecomputesTheHeroStatsOnceAndRefreshesEveryRow) {
  Row(ES::Atk).levelUpCost = 1;
  Row(ES::Atk).levelUpCostIncreaseFactor = 1;
  Row(ES::Def).levelUpCost = 50;
  Row(ES::Def).levelUpCostIncreaseFactor = 1;
  // Exactly the price of defence, so the 1 gold spent on attack is enough to put that row out of
  // reach.
  SetGoods(Dev::RewardType::Gold, 50);
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Slot(panel, ES::Def)->thisBtn->interactable());
  int recomputes = 0;
  // Added after the panel opened, so only what follows is counted. The lambda refers to a local
  // and has no owner, so it is removed by hand once the counting is done.
  auto sub = EventManager::Instance()->event_EStatInfoReceiver.AddListener(nullptr, [&] { ++recomputes; });
  Click(Slot(panel, ES::Atk)->thisBtn.get());
  EXPECT_EQ(Record(ES::Atk).Lv, 2);
  // One for the whole purchase, although all thirteen rows are refreshed; a recompute for each row
  // would count thirteen.
  EXPECT_EQ(recomputes, 1);
  Slot(panel, ES::Def)->Init();  // a refresh of its own recomputes again
  EXPECT_EQ(recomputes, 2);
  EventManager::Instance()->event_EStatInfoReceiver.RemoveListener(sub);
  EXPECT_EQ(Slot(panel, ES::Atk)->lvTmp->text(), "Lv.2");
  EXPECT_FALSE(Slot(panel, ES::Def)->thisBtn->interactable());  // 49 left: every row follows the wallet at once
  // The bought row's button squeezes and comes back; the row no longer affordable dims.
  auto state = [&](ES s) { return Slot(panel, s)->thisAnimator->GetCurrentAnimatorStateInfo(0); };
  rt_->Tick();  // the press's purchase ran after this frame's animators
  EXPECT_TRUE(state(ES::Atk).IsName("Pressed"));
  EXPECT_TRUE(state(ES::Def).IsName("Disabled"));
  EXPECT_TRUE(Slot(panel, ES::Atk)->upgradePs->isPlaying());
  // Longer than the 0.3 s after which the effect is cleared, so both the button and the effect
  // have settled.
  Seconds(0.5);
  EXPECT_TRUE(state(ES::Atk).IsName("Normal"));
  EXPECT_FALSE(Slot(panel, ES::Atk)->upgradePs->isPlaying());  // cleared after 0.3 s
  SetGoods(Dev::RewardType::Gold, 100);
  Slot(panel, ES::Def)->Init();
  // The animator moves to its new state on a tick, so the state is read only after one.
  rt_->Tick();
  EXPECT_TRUE(state(ES::Def).IsName("Normal"));
  // The toast's comparison saw the new level.
  EXPECT_EQ(InfoPopup::_instance->descTmp->text(), "<sprite name=StatusUp><sprite name=Atk> 2");
}

TEST_F(StatGrowthTabTest, StepsOfFiveAndTenStopAtTheMaximumAndChargeOnlyTheLevelsLeft) {
  Row(ES::Atk).levelUpCost = 10;
  Row(ES::Atk).levelUpCostIncreaseFactor = 1;
  // From level 1 only three levels are left, so a step of ten costs 3 x 10 = 30 and leaves 970 of
  // the 1000 gold.
  Row(ES::Atk).maxLevel = 4;
  SetGoods(Dev::RewardType::Gold, 1000);
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  Click(panel->stepButtons[2]->thisBtn.get());  // x10
  // The chosen step is kept in a global and not in the panel.
  EXPECT_EQ(Dev::upgradeValueType, Dev::UpgradeValueType::C);
  StatUpgradeSlot* atk = Slot(panel, ES::Atk);
  EXPECT_EQ(atk->nextTmp->text(), "<sprite name=Gold>x30");
  Click(atk->thisBtn.get());
  EXPECT_EQ(Record(ES::Atk).Lv, 4);
  EXPECT_DOUBLE_EQ(Held(Dev::RewardType::Gold), 970);
  EXPECT_FALSE(atk->thisBtn->interactable());
  // Level 4 is three steps of 2 above the starting 10.
  EXPECT_EQ(atk->descTmp->text(), "16");  // no next value at the maximum
  Click(atk->thisBtn.get());
  EXPECT_EQ(Record(ES::Atk).Lv, 4);
  EXPECT_DOUBLE_EQ(Held(Dev::RewardType::Gold), 970);
}

TEST_F(StatGrowthTabTest, AQuickOpenShortOfGemsChangesNothingAndPaidItOpensTheStat) {
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  StatUpgradeSlot* spd = Slot(panel, ES::AtkSpd);
  ASSERT_TRUE(spd->lockGo->activeSelf());
  const int price = Row(ES::AtkSpd).quickOpenGemCost;
  // One gem short, the nearest amount that must still be refused.
  SetGoods(Dev::RewardType::Gem, price - 1);
  Click(spd->lockBtn.get());
  EXPECT_TRUE(spd->lockGo->activeSelf());
  EXPECT_FALSE(Record(ES::AtkSpd).IsOpen());
  EXPECT_DOUBLE_EQ(Held(Dev::RewardType::Gem), price - 1);
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>("Growth_AtkSpd_quickOpen", false));

  // The surplus of 5 shows that exactly the price was taken.
  SetGoods(Dev::RewardType::Gem, price + 5);
  Click(spd->lockBtn.get());
  EXPECT_FALSE(spd->lockGo->activeSelf());
  EXPECT_TRUE(Record(ES::AtkSpd).IsOpen());
  EXPECT_NEAR(Held(Dev::RewardType::Gem), 5, 1e-9);
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>("Growth_AtkSpd_quickOpen", false));
}

TEST_F(StatGrowthTabTest, HoldingTheButtonBuysAtOnceThenSoonerAndSoonerUntilReleased) {
  Row(ES::Atk).levelUpCost = 1;
  Row(ES::Atk).levelUpCostIncreaseFactor = 1;
  // At 1 gold a level the wallet cannot run dry during the hold, so the timing comes from the
  // button alone.
  SetGoods(Dev::RewardType::Gold, 1e6);
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  StatUpgradeSlot* atk = Slot(panel, ES::Atk);
  // The lambda reads the level anew each time it is called, which is how purchases are noticed
  // while the button stays down.
  ExpectHoldCadence(HoldAndTime(*atk->thisBtn, [this] { return Record(ES::Atk).Lv; }));
}
}  // namespace

namespace {
// The largest size in whole steps down from `largest` that fits, found one step at a time.
float FirstFittingSize(engine::Text* label, float largest, float smallest) {
  const engine::Rect box = label->rectTransform().rect();
  float size = largest;
  // From 30 down to 26 it tries 30, 29, 28, 27 and 26, and returns 26 even if that does not fit.
  // From 40.5 with a smallest of 20 the last size is 20.5, since 19.5 would be below the limit.
  for (;; size -= 1) {
    // The preferred sizes depend on the current font size, so it is set before measuring. The
    // label is left at the size returned.
    label->SetFontSize(size);
    const bool fits = label->preferredHeight() <= box.height + 0.5f &&
                      (label->wordWrapping() || label->preferredWidth() <= box.width + 0.5f);
    if (fits || size - 1 < smallest) return size;
  }
}

TEST_F(StatGrowthTabTest, ALabelTakesTheLargestSizeThatFitsItsBoxOrTheSmallest) {
  PopUp_Full_Upgrade* panel = Open();
  ASSERT_NE(panel, nullptr);
  engine::Text* label = Slot(panel, ES::Atk)->descTitleTmp.get();
  ASSERT_NE(label, nullptr);
  // One text with its wrapping mode and the range of sizes allowed for it.
  struct Case { const char* text; bool wrap; float largest, smallest; };
  const Case cases[] = {
      {"공격력", false, 40, 20},                             // fits at once
      {"Critical damage multiplier", false, 48, 18},          // shrinks
      {"아주 긴 이름을 가진 능력치 행의 제목 줄입니다", true, 44, 16},  // wraps, then shrinks
      {"Way too long to fit in any size of this box at all, surely", false, 30, 26},  // stays at the smallest
      {"x", false, 36, 36},                                   // one size only
      {"Critical damage", false, 40.5f, 20},                  // a fractional top keeps its fraction
  };
  for (const Case& c : cases) {
    label->SetText(c.text);
    label->SetWordWrapping(c.wrap);
    const float expected = FirstFittingSize(label, c.largest, c.smallest);
    GrowthSlotUtil::FitToBox(label, c.largest, c.smallest);
    // Compared exactly, so a fitted size that is off by a fraction fails as well.
    EXPECT_EQ(label->fontSize(), expected) << c.text;
  }
  // The same text in a box grown to twice its height is fitted again, not given its last size.
  label->SetText("Critical damage multiplier");
  // With wrapping on, the height is the limit, so a taller box can make room for a larger size.
  label->SetWordWrapping(true);
  GrowthSlotUtil::FitToBox(label, 48, 18);
  const float inTheOldBox = label->fontSize();
  engine::RectTransform& rect = label->rectTransform();
  // The height of a rect is its anchor span plus sizeDelta, so adding the current height doubles
  // it whatever the anchors are.
  rect.SetSizeDelta({rect.sizeDelta().x, rect.sizeDelta().y + rect.rect().height});
  const float expected = FirstFittingSize(label, 48, 18);
  GrowthSlotUtil::FitToBox(label, 48, 18);
  EXPECT_EQ(label->fontSize(), expected);
  // More height can never call for a smaller size.
  EXPECT_GE(expected, inTheOldBox);
}
}  // namespace
