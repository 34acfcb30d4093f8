/*
 * Checks the label of a drop entry for goods and for cats, the test that a wallet covers two costs
 * at once, and the saving of a single goods record. The entry is built by hand with its text and
 * portrait, after which Init or CatInit sets both. The fixture supplies a running scene and a new
 * preference store for each test, and the record test reads that store through PlayerPrefs.
 */
#include "foundation/DropItem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/GoodsChecker.h"
#include "foundation/GoodsManager.h"
#include "foundation/GoodsRecords.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {

class DropLabels : public GameDeviceFixture {
 protected:
  // The text and portrait must be assigned before Init or CatInit, which write to them; both hang
  // as children under the entry's own object.
  DropItem* NewDrop() {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("DropItem");
    auto* drop = go->AddComponent<DropItem>();
    drop->tmp = engine::GameObject::Create<engine::RectTransform>("tmp", &go->transform())->AddComponent<engine::Text>();
    drop->catImg = engine::GameObject::Create<engine::RectTransform>("cat", &go->transform())->AddComponent<engine::Image>();
    return drop;
  }
};

TEST_F(DropLabels, GoodsLabelShowsIconAndRoundedShortAmountOrNothing) {
  // The amount is rounded before the unit is chosen: 999.6 becomes 1000 and so reads 1.00K, while
  // 999.4 stays 999. Amounts of zero or less give an empty label, and even finalText is left out.
  struct Case {
    Dev::RewardType type;
    BigDouble amount;
    const char* finalText;
    const char* label;
  } cases[] = {
      {Dev::RewardType::Gold, 0, "   ", ""},
      {Dev::RewardType::Gold, -5, "   ", ""},
      {Dev::RewardType::Gold, 999.4, "", "   <sprite name=Gold>x999"},
      {Dev::RewardType::Gold, 999.6, "", "   <sprite name=Gold>x1.00K"},
      {Dev::RewardType::Gem, 1234, "   ", "   <sprite name=Gem>x1.23K   "},
      {Dev::RewardType::Gold, BigDouble(1.5, 15), " <color=green>(+10%)   </color>",
       "   <sprite name=Gold>x1.50AA <color=green>(+10%)   </color>"},
  };
  DropItem* drop = NewDrop();
  for (const Case& c : cases) {
    // Leftover text makes the rows with an empty label prove that Init clears it.
    drop->tmp->SetText("stale");
    drop->finalText = c.finalText;
    drop->Init(c.type, c.amount);
    EXPECT_EQ(drop->tmp->text(), c.label) << c.amount.ToString();
    const engine::TextMargins m = drop->tmp->margins();
    EXPECT_EQ(std::tie(m.left, m.top, m.right, m.bottom), std::make_tuple(0.f, 0.f, 5.f, 0.f));
    EXPECT_FALSE(drop->catImg->gameObject()->activeSelf());
  }
}

TEST_F(DropLabels, CatLabelShowsPortraitAndGradeOrNothing) {
  DropItem* drop = NewDrop();
  drop->CatInit(2, Dev::PetGradeType::S, 1);
  EXPECT_EQ(drop->tmp->text(), "고양이 x S");
  EXPECT_TRUE(drop->catImg->gameObject()->activeSelf());
  const engine::TextMargins m = drop->tmp->margins();
  EXPECT_EQ(std::tie(m.left, m.top, m.right, m.bottom), std::make_tuple(40.f, 0.f, 15.f, 0.f));

  drop->CatInit(2, Dev::PetGradeType::S, 0);
  EXPECT_EQ(drop->tmp->text(), "");
  drop->Init(Dev::RewardType::Gold, 3);
  EXPECT_FALSE(drop->catImg->gameObject()->activeSelf()) << "a goods entry hides the portrait again";
}

TEST_F(DropLabels, CheckerSaysNoUntilTheWalletIsReadyThenComparesBothAmounts) {
  auto* checker = engine::GameObject::Create("Checker")->AddComponent<GoodsChecker>();
  EXPECT_FALSE(checker->HasEnoughGoods(Dev::RewardType::Gold, Dev::RewardType::Gem, 0, 0)) << "no wallet";
  auto* goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
  goods->Load();
  goods->goodsDatas[0].SetValue(100);
  goods->goodsDatas[1].SetValue(5);
  EXPECT_FALSE(checker->HasEnoughGoods(Dev::RewardType::Gold, Dev::RewardType::Gem, 0, 0)) << "not ready yet";
  // The amounts are already loaded and set at this point; readiness is a separate flag, and
  // without it even a cost of 0 and 0 is refused.
  goods->IsInit = true;
  EXPECT_TRUE(checker->HasEnoughGoods(Dev::RewardType::Gold, Dev::RewardType::Gem, 100, 5)) << "equal is enough";
  EXPECT_FALSE(checker->HasEnoughGoods(Dev::RewardType::Gold, Dev::RewardType::Gem, 100, 6));
  EXPECT_FALSE(checker->HasEnoughGoods(Dev::RewardType::Gold, Dev::RewardType::Gem, 101, 5));
  EXPECT_EQ(checker->GetGoodsValue(Dev::RewardType::Gem), BigDouble(5));
  EXPECT_EQ(checker->GetGoodsValue(Dev::RewardType::None), BigDouble::Zero());
}

TEST_F(DropLabels, GoodsUserDataWritesZeroFirstAndResetStartsOver) {
  GoodsUserData data;
  data.engName = "Star";
  data.Init();
  // The key is engName followed by "value", and the odd default tells a missing entry from a
  // stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetString("Starvalue", "<missing>"), "0");
  data.value = BigDouble(1, 30);
  data.Save();
  // A second record with the same engName uses the same key, so its 1e30 can come only from the
  // store.
  GoodsUserData again;
  again.engName = "Star";
  again.Init();
  EXPECT_EQ(again.value, BigDouble(1, 30));
  again.Reset();
  EXPECT_EQ(again.value, BigDouble::Zero());
  EXPECT_EQ(engine::PlayerPrefs::GetString("Starvalue", "<missing>"), "0");
}

}  // namespace
