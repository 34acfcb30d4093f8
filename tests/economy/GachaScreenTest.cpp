// The draw popup: a press pays and shows its results one by one at growing delays; a press without the
// gems pays nothing (the cat button still counts its mission); automatic repeat stops when the gems run
// out and leaves the popup idle; a transcendent press with nothing left to draw is refused before paying;
// closing the popup saves once after a draw and not otherwise; the rates name the right draw.

#include "economy/PopUp_Full_Gacha.h"

#include <gtest/gtest.h>

#include "economy/GachaManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/ShopTables.h"
#include "growth/UpgradeManager.h"
#include "server/SaveManager.h"
#include "tests/pets/CatsFixture.h"
#include "tests/rewards/RewardScene.h"
#include "ui/MenuOpener.h"

namespace {
using Count = Dev::GachaCountType;

// Fixture that opens the real draw popup over small hand-made tables. SetUp builds tables, then
// managers, then the pool and the popup, since each step uses the one before.
class GachaScreen : public RewardScene<CatsFixture> {
 protected:
  void SetUp() override {
    RewardScene<CatsFixture>::SetUp();
    LoadCats(tables);
    tables->entityGachaDataCat = std::make_shared<Entity_GachaDataCat>();
    Entity_GachaDataCat::Sheet levels;
    // All the weight is on the first grade, so every cat drawn is an E cat and the rates text must
    // show 100 percent for it.
    levels.gachaProbability = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int numbers[] = {1, 11, 30, 110};
    const double pays[] = {100, 1000, 2500, 9000};
    for (int r = 0; r < 4; ++r) {
      Entity_GachaDataCat::Param row;
      row.index = r + 1;
      row.gachaNumber = numbers[r];
      row.pay = pays[r];
      // The need is far above what these tests draw, so exp only counts items and never resets at
      // a level: 11 draws read as 11.
      row.gachaNeedPoint = 1000;
      row.gachaProbability = r == 0 ? 1 : 0;
      levels.list.push_back(row);
    }
    tables->entityGachaDataCat->sheets = {levels};
    tables->entityTranscendentGachaArtifacts = std::make_shared<Entity_TranscendentGachaArtifacts>();
    tables->entityTranscendentGachaArtifacts->sheets.resize(1);
    tables->entityTranscendentGachaArtifacts->sheets[0].list.resize(4);
    tables->entityTranscendentGachaArtifacts->sheets[0].list[0].gachaNumber = 1;
    // Far below the 5000 gems used later, so a refused transcendent press can't be put down to the
    // price.
    tables->entityTranscendentGachaArtifacts->sheets[0].list[0].pay = 300;
    upgrades = engine::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
    gacha = engine::GameObject::Create("GachaManager")->AddComponent<GachaManager>();
    // Ticks only until the manager is ready, at most five times.
    for (int i = 0; i < 5 && !gacha->isInit; ++i) rt_->Tick();
    // The template has to be registered before CreateMenu asks for it by name.
    PopUp_Full_Gacha::Register();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    engine::GameObject* menu = MenuOpener::CreateMenu(PopUp_Full_Gacha::kTemplate);
    ASSERT_NE(menu, nullptr);
    popup = menu->GetComponent<PopUp_Full_Gacha>();
    ASSERT_NE(popup, nullptr);
    rt_->Tick();
    upgrades->transcendentArtifactsDatas.clear();  // after the manager's own load
    // All nine artifacts start at level 100, their cap, so nothing can be drawn until a test
    // lowers one.
    for (int t = 0; t < 9; ++t) upgrades->transcendentArtifactsDatas.emplace_back(t, t, 100);
  }
  void TearDown() override {
    // The template registry is shared by the whole process, so names left in it would reach the
    // tests that run next.
    for (const char* name : {PopUp_Full_Gacha::kTemplate, "GachaResultItem_Cat", "GachaResultItem_Artifact",
                             "GachaResultItem_TranscendentArtifact", "GachaGradeFx"})
      engine::TemplateRegistry::Unregister(name);
    RewardScene<CatsFixture>::TearDown();
  }
  void Gems(double amount) { goods->goodsDatas[static_cast<size_t>(Dev::RewardType::Gem)].SetValue(BigDouble(amount)); }
  void Seconds(double s) {
    // The division is cut down to whole ticks, so the time run may fall just short of the time
    // asked.
    for (int i = 0; i < static_cast<int>(s / kStep); ++i) rt_->Tick();
  }
  GachaBtn* Cats(Count count) { return popup->Button(Dev::GachaType::Pet, count); }
  std::vector<GachaResult*> Shown() {
    std::vector<GachaResult*> shown;
    engine::Transform* root = popup->itemRoot.get();
    // Children of the root without a result component are skipped, so the list holds results only,
    // in child order.
    for (int i = 0; i < root->childCount(); ++i)
      if (auto* item = root->GetChild(i)->gameObject()->GetComponent<GachaResult>()) shown.push_back(item);
    return shown;
  }
  // Idle means three things at once: the result window can be closed, the cat button can be
  // pressed and the page buttons are back.
  bool Idle() {
    engine::Button* close = popup->itemWindowCloseBtn.get();
    return close->gameObject()->activeInHierarchy() && Cats(Count::Count_1)->thisBtn->interactable() &&
           popup->gachaTypeGo->activeInHierarchy();
  }
  UpgradeManager* upgrades = nullptr;
  GachaManager* gacha = nullptr;
  PopUp_Full_Gacha* popup = nullptr;
};

TEST_F(GachaScreen, AnElevenCatPressPaysAndShowsEachCatAtAGrowingDelay) {
  // 11 cats cost 1000, so 500 must be left.
  Gems(1500);
  Cats(Count::Count_11)->Gacha();
  rt_->Tick();
  EXPECT_EQ(Wallet(Dev::RewardType::Gem), BigDouble(500));
  const std::vector<GachaResult*> shown = Shown();
  ASSERT_EQ(shown.size(), 11u);
  // The delays run from 0.05 for the first item to 0.55 for the eleventh, so the 1.2 seconds
  // waited below cover them all.
  for (size_t k = 0; k < shown.size(); ++k) EXPECT_NEAR(shown[k]->delayTime, 0.05 * static_cast<double>(k + 1), 1e-6) << k;
  EXPECT_TRUE(popup->itemWindow->activeInHierarchy());
  EXPECT_FALSE(popup->itemWindowCloseBtn->gameObject()->activeInHierarchy()) << "hidden while the results come";
  EXPECT_EQ(gacha->gachaDatas[0].Exp(), 11) << "one exp an item";
  // The cat shown must also have been granted: the collection holds an E copy of the very species
  // on the first result.
  EXPECT_EQ(Copies(shown[0]->GetComponent<GachaResult_Pet>()->gachaResultData.petIdx, Dev::PetGradeType::E) > 0, true);
  Seconds(1.2);
  EXPECT_TRUE(Idle());
  // The page is changed by raising the manager's event, to check that the popup still follows it
  // after a draw has hidden and restored its buttons.
  gacha->gachaType = Dev::GachaType::Artifact;
  gacha->MenuChange.Invoke();
  EXPECT_TRUE(popup->artifactBtnsGo->activeInHierarchy()) << "another page's buttons after a press";
}

TEST_F(GachaScreen, APressWithoutTheGemsPaysNothingAndTheCatButtonCountsItsMission) {
  // One gem short of the price of a single draw.
  Gems(99);
  Cats(Count::Count_1)->Gacha();
  rt_->Tick();
  EXPECT_EQ(Wallet(Dev::RewardType::Gem), BigDouble(99));
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get("GachaDataCat_Count", ObscuredInt(0))), 1);

  Gems(5000);
  engine::LogCapture quiet;
  popup->Button(Dev::GachaType::TranscendentArtifacts, Count::Count_1)->Gacha();  // every one at 100
  rt_->Tick();
  EXPECT_EQ(Wallet(Dev::RewardType::Gem), BigDouble(5000)) << "refused before paying";
  // A refused press must not leave its button locked.
  EXPECT_TRUE(popup->Button(Dev::GachaType::TranscendentArtifacts, Count::Count_1)->thisBtn->interactable());
}

TEST_F(GachaScreen, AutomaticRepeatStopsWhenTheGemsRunOutAndLeavesThePopupIdle) {
  // Enough for exactly two draws: the press below and one repeat. The third attempt finds an empty
  // wallet and ends the repeat.
  Gems(200);
  popup->AutoBtnDown();
  ASSERT_TRUE(popup->autoGacha);
  Cats(Count::Count_1)->Gacha();
  // Long enough for the first result to finish and the second press to pay, but not for the repeat
  // to notice that the gems are gone, so the stop button is still up.
  Seconds(1.2);
  EXPECT_EQ(Wallet(Dev::RewardType::Gem), BigDouble::Zero()) << "pressed again by itself";
  EXPECT_TRUE(popup->autoStopBtn->gameObject()->activeInHierarchy());
  Seconds(1.2);
  EXPECT_EQ(gacha->gachaDatas[0].Exp(), 2);
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(popup->autoStopBtn->gameObject()->activeInHierarchy());
  EXPECT_EQ(Shown().size(), 1u) << "the last press's result stays shown";
  // Clears the finished results and hides their window, as the last two checks confirm.
  popup->StartPooling();
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(popup->itemWindow->activeInHierarchy());
}

TEST_F(GachaScreen, ClosingSavesOnceAfterADrawAndNotOtherwise) {
  engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  // The test recognises a save by the line the save manager logs when it has no sync to use, so
  // counting that line counts the saves.
  engine::LogCapture log;
  popup->gameObject()->SetActive(false);
  rt_->Tick();
  EXPECT_EQ(log.Count("no save sync"), 0u) << "nothing drawn: no save";
  popup->gameObject()->SetActive(true);
  Gems(100);
  Cats(Count::Count_1)->Gacha();
  rt_->Tick();
  popup->gameObject()->SetActive(false);  // closed while the results come
  rt_->Tick();
  popup->gameObject()->SetActive(true);
  EXPECT_FALSE(popup->itemWindow->activeInHierarchy()) << "opens idle";
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Cats(Count::Count_1)->thisBtn->interactable());
  // This second close follows no new draw, so the total has to stay at one.
  popup->gameObject()->SetActive(false);
  rt_->Tick();
  EXPECT_EQ(log.Count("no save sync"), 1u) << "one save for the draw";
}

TEST_F(GachaScreen, TheRatesNameTheCatDrawAndEachArtifactsRealChance) {
  const std::string cats = GachaInfoPanel::RatesText(Dev::GachaType::Pet);
  EXPECT_EQ(cats.rfind("고양이 뽑기 확률", 0), 0u) << cats;
  EXPECT_NE(cats.find("EGrade: <align=\"right\"><color=#00F52E>100.000%"), std::string::npos) << cats;
  // With two artifacts below the cap and seven at it, only two can be drawn, each with a chance of
  // 1/2.
  upgrades->transcendentArtifactsDatas[0].lv = 0;
  upgrades->transcendentArtifactsDatas[1].lv = 0;
  const std::string stones = GachaInfoPanel::RatesText(Dev::GachaType::TranscendentArtifacts);
  EXPECT_EQ(stones.find("????"), std::string::npos);
  size_t halves = 0;
  // The search goes on one character past each match and so counts every occurrence; two halves
  // mean that the capped artifacts take no share.
  for (size_t at = stones.find("50.000%"); at != std::string::npos; at = stones.find("50.000%", at + 1)) ++halves;
  EXPECT_EQ(halves, 2u) << stones;
}

}  // namespace
