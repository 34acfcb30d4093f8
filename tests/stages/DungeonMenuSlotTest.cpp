// The dungeon menu's texts, its start button against a busy flow, and the fast track's count bounds and its
// refusal without a record.

#include "stages/DungeonMenuSlot.h"

#include <gtest/gtest.h>

#include "foundation/GoodsManager.h"
#include "stages/DungeonManager.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "tests/stages/StageTestScene.h"
#include "ui/AlarmPopup.h"

namespace {

// Adds a goods manager to the stage scene and replaces the reward rows, so that the expected texts
// and ticket counts follow from round numbers.
class DungeonMenuSlotTest : public StageTestScene {
 protected:
  void SetUp() override {
    StageTestScene::SetUp();
    // The gold sheet pays 1000 x (row + 1) gold, the candy sheet candy.
    for (auto& sheet : tables->entityStage->sheets)
      for (size_t i = 0; i < sheet.list.size(); ++i) {
        const int kind = sheet.name == "DungeonCandy" ? static_cast<int>(Dev::RewardType::Candy) : 0;
        sheet.list[i].rewardData = {{kind, static_cast<int>(1000 * (i + 1))}};
      }
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    Run(1.5);
    ASSERT_TRUE(goods->IsInit);
  }
  // Writes the wallet entry directly, indexed by the reward type's number, without going through a
  // purchase or a reward.
  void Tickets(Dev::RewardType type, double amount) {
    goods->goodsDatas[static_cast<size_t>(type)].SetValue(BigDouble(amount));
  }
  GoodsManager* goods = nullptr;
};

// The line builders take the language as a flag, so both languages are checked without changing a
// global setting. The candy name leaves out the number it is given, unlike gold and coin.
TEST_F(DungeonMenuSlotTest, TextsInBothLanguagesWithAndWithoutRecordAndTickets) {
  // A record is a row index: 4 is the fifth row, which pays 1000 x 5 = 5000 and is written 5.00K.
  // The 9999 below lies outside the sheet and reads as x0, the same as no record.
  const ServerDataMap record{{"DungeonGold", {4, std::nullopt, std::nullopt}}};
  const ServerDataMap outside{{"DungeonGold", {9999, std::nullopt, std::nullopt}}};
  struct Case {
    const char* what;
    std::string text, expected;
  } cases[] = {
      {"record ko", DungeonMenuSlot::RecordLine(Dev::StageType::DungeonGold, Dev::RewardType::Gold, record, false),
       "보상기록 : <sprite name=Gold>x5.00K"},
      {"record en", DungeonMenuSlot::RecordLine(Dev::StageType::DungeonGold, Dev::RewardType::Gold, record, true),
       "Reward Record : <sprite name=Gold>x5.00K"},
      {"none ko", DungeonMenuSlot::RecordLine(Dev::StageType::DungeonCandy, Dev::RewardType::Candy, {}, false),
       "보상기록 : <sprite name=Candy>x0"},
      {"outside the sheet", DungeonMenuSlot::RecordLine(Dev::StageType::DungeonGold, Dev::RewardType::Gold, outside, true),
       "Reward Record : <sprite name=Gold>x0"},
      {"gold name ko", DungeonMenuSlot::NameLine(Dev::StageType::DungeonGold, 3, false), "골드 던전 -3-"},
      {"coin name en", DungeonMenuSlot::NameLine(Dev::StageType::DungeonSlotMachineCoin, 12, true),
       "Slot Coin Dungeon -12-"},
      {"candy name ko", DungeonMenuSlot::NameLine(Dev::StageType::DungeonCandy, 7, false), "사탕 던전"},
      {"0 tickets ko", DungeonMenuSlot::StartLine(Dev::RewardType::GoldDungeonTicket, BigDouble(0), false),
       "<size=70%><sprite name=GoldDungeonTicket><size=100%>0/1 진행"},
      {"3 tickets en", DungeonMenuSlot::StartLine(Dev::RewardType::CandyDungeonTicket, BigDouble(3), true),
       "<size=70%><sprite name=CandyDungeonTicket><size=100%>3/1 Play"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
  // A dungeon type without a menu name throws instead of giving an empty line.
  EXPECT_THROW(DungeonMenuSlot::NameLine(Dev::StageType::DungeonClass, 1, false), std::out_of_range);
}

// The ticket must be spent only once the flow has accepted the start. Spending it first would lose
// it whenever another flow is running.
TEST_F(DungeonMenuSlotTest, StartSpendsOneTicketAndNothingWhileAFlowRunsOrWithoutTickets) {
  Dev::IsPlay = true;
  auto* slot = engine::GameObject::Create("Slot")->AddComponent<DungeonMenuSlot>();
  Tickets(Dev::RewardType::GoldDungeonTicket, 0);
  slot->StageStart();
  EXPECT_EQ(stages->CurrentStageType(), Dev::StageType::Normal);

  Tickets(Dev::RewardType::GoldDungeonTicket, 2);
  // A start while a flow is being handled (here: from inside its transition) is refused and spends nothing.
  bool refused = false;
  // The flag lets only the first transition press the button, so the listener does not start again
  // from within its own attempt.
  auto sub = flow->OnStageTransition().AddListener(slot, [&](const StageData&) {
    if (refused) return;
    refused = true;
    slot->StageStart();
  });
  flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
  Run(0.1);
  // Without this the checks below would also pass if the listener had not run at all.
  ASSERT_TRUE(refused);
  // The listener holds references to locals of this test and would otherwise stay attached for the
  // accepted start.
  flow->OnStageTransition().RemoveListener(sub);
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::GoldDungeonTicket), BigDouble(2)) << "a refused start spends nothing";
  EXPECT_EQ(stages->CurrentStageType(), Dev::StageType::Normal);
  slot->StageStart();
  Run(0.1);
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::GoldDungeonTicket), BigDouble(1));
  EXPECT_EQ(stages->CurrentStageType(), Dev::StageType::DungeonGold);
}

// The count is bounded by the tickets held and by a fixed maximum, whichever is smaller, and does
// not fall below one.
TEST_F(DungeonMenuSlotTest, FastTrackCountsStayBetweenOneAndTheTicketsAndNeedARecord) {
  Tickets(Dev::RewardType::GoldDungeonTicket, 3);
  auto* popup = engine::GameObject::Create("FastTrack")->AddComponent<Ui_popup_Dungeon_fastTrack>();
  popup->Init({});
  Run(0.1);
  for (int i = 0; i < 5; ++i) popup->Up();
  EXPECT_EQ(popup->usedCount, BigDouble(3));
  for (int i = 0; i < 5; ++i) popup->Down();
  EXPECT_EQ(popup->usedCount, BigDouble(1));
  // The last alarm is static, so one left by earlier code could otherwise satisfy the check after
  // the press.
  AlarmPopup::ClearLastShown();
  popup->GetFastTrack();
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "저장된 던전데이터가 없습니다.");
  // The missing record stops the fast track before any grant is created, so nothing waits to be
  // sent later.
  EXPECT_TRUE(DungeonManager::PendingGrants().empty());

  // With 500 tickets the wallet is no longer the limit, so 200 presses run into the fixed maximum
  // instead.
  Tickets(Dev::RewardType::GoldDungeonTicket, 500);
  popup->Init({});
  Run(0.1);
  for (int i = 0; i < 200; ++i) popup->Up();
  EXPECT_EQ(popup->usedCount, BigDouble(Ui_popup_Dungeon_fastTrack::kDefaultMaxCount));
}

}  // namespace
