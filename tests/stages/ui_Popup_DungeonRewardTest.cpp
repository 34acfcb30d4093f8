// The result popup's choice between the normal stage and another run: close, next with and without a ticket,
// the auto toggle, the countdown from 5 to 1 that challenges again at 5 s, and a countdown that ends
// while a flow is handled.

#include "stages/ui_Popup_DungeonReward.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GoodsManager.h"
#include "stages/DungeonPopupHelper.h"
#include "tests/stages/StageTestScene.h"

namespace {

class DungeonRewardPopupTest : public StageTestScene {
 protected:
  void SetUp() override {
    StageTestScene::SetUp();
    DungeonPopupHelper::IsAuto = false;
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    Run(1.5);
    Dev::IsPlay = true;
    flow->StartFlow(Dev::StageFlowType::DungeonGold, 1);
    Run(0.1);
  }
  void TearDown() override {
    DungeonPopupHelper::IsAuto = false;
    StageTestScene::TearDown();
  }
  // A popup as the template builds it, after a clear of the gold dungeon.
  ui_Popup_DungeonReward* Popup() {
    auto* go = engine::GameObject::Create<engine::RectTransform>("ui_Popup_DungeonReward");
    go->SetActive(false);
    auto* popup = go->AddComponent<ui_Popup_DungeonReward>();
    popup->nextTmp = engine::GameObject::Create<engine::RectTransform>("nextTmp", &go->transform())->AddComponent<engine::Text>();
    popup->checkGo = engine::GameObject::Create("checkGo", &go->transform());
    go->SetActive(true);
    popup->stageFlowType = Dev::StageFlowType::DungeonGold_Success;
    popup->tiketType = Dev::RewardType::GoldDungeonTicket;
    return popup;
  }
  void Tickets(double n) { goods->goodsDatas[static_cast<size_t>(Dev::RewardType::GoldDungeonTicket)].SetValue(BigDouble(n)); }
  BigDouble Owned() { return goods->GetGoodsValue(Dev::RewardType::GoldDungeonTicket); }
  std::string Label(ui_Popup_DungeonReward* p) { return p->nextTmp->text(); }
  GoodsManager* goods = nullptr;
};

TEST_F(DungeonRewardPopupTest, CloseAndNextDecideWhereTheFlowGoes) {
  struct Case {
    const char* what;
    bool autoBefore;
    double tickets;
    bool pressNext;
    bool autoAfter;
    Dev::StageType stageAfter;
    double ticketsAfter;
  } cases[] = {
      {"close", false, 2, false, false, Dev::StageType::Normal, 2},
      {"close ends auto", true, 2, false, false, Dev::StageType::Normal, 2},
      {"next with a ticket", false, 2, true, true, Dev::StageType::DungeonGold, 1},
      {"next without a ticket", true, 0, true, false, Dev::StageType::Normal, 0},
  };
  for (const Case& c : cases) {
    flow->StartFlow(Dev::StageFlowType::DungeonGold, 1);
    Run(0.1);
    DungeonPopupHelper::IsAuto = false;  // the new popup starts no countdown
    ui_Popup_DungeonReward* popup = Popup();
    DungeonPopupHelper::IsAuto = c.autoBefore;
    Tickets(c.tickets);
    if (c.pressNext) popup->NextStage();
    else popup->EndDungeon();
    Run(0.1);
    EXPECT_EQ(DungeonPopupHelper::IsAuto, c.autoAfter) << c.what;
    EXPECT_EQ(stages->CurrentStageType(), c.stageAfter) << c.what;
    EXPECT_EQ(Owned(), BigDouble(c.ticketsAfter)) << c.what;
    if (c.pressNext && c.tickets == 0) {
      EXPECT_EQ(Label(popup), "티켓 부족") << c.what;
    }
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.what;
  }
}

TEST_F(DungeonRewardPopupTest, TheToggleAndTheCountdownChallengeAgainAfterFiveSeconds) {
  Tickets(3);
  ui_Popup_DungeonReward* popup = Popup();
  EXPECT_EQ(Label(popup), "도전하기");
  popup->AutoToggle();
  EXPECT_TRUE(DungeonPopupHelper::IsAuto);
  EXPECT_TRUE(popup->checkGo->activeSelf());
  EXPECT_EQ(Label(popup), "5후 자동도전");
  popup->AutoToggle();
  EXPECT_FALSE(DungeonPopupHelper::IsAuto);
  EXPECT_EQ(Label(popup), "도전 하기");
  Run(6);
  EXPECT_EQ(Owned(), BigDouble(3)) << "no countdown after the toggle turned auto off";

  // Auto on when a popup opens: it counts 5, 4, 3, 2, 1 a second each and challenges at 5 s.
  DungeonPopupHelper::IsAuto = true;
  ui_Popup_DungeonReward* counting = Popup();
  Run(0.5);
  for (int shown = 5; shown >= 1; --shown) {
    EXPECT_EQ(Label(counting), std::to_string(shown) + "후 자동도전");
    Run(1);
  }
  EXPECT_EQ(Owned(), BigDouble(2));
  EXPECT_TRUE(DungeonPopupHelper::IsAuto);
  EXPECT_FALSE(counting->gameObject()->activeSelf());
}

// Asks for a flow in every frame it is on, before the routines run: the gate is shut all frame long.
class FlowEveryFrame : public engine::Component {
 public:
  void Update() override {
    if (StageFlowManager* flow = StageFlowManager::Instance()) flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
  }
};

TEST_F(DungeonRewardPopupTest, ACountdownEndingWhileAFlowIsHandledChallengesOnceTheFlowIsFree) {
  Tickets(3);
  DungeonPopupHelper::IsAuto = true;
  ui_Popup_DungeonReward* counting = Popup();
  Run(4.5);
  auto* busy = engine::GameObject::Create("Busy")->AddComponent<FlowEveryFrame>();
  Run(1.5);  // the count ends in here
  EXPECT_EQ(Owned(), BigDouble(3)) << "no challenge while the gate is shut";
  EXPECT_TRUE(counting->gameObject()->activeSelf());
  busy->SetEnabled(false);
  Run(0.1);
  EXPECT_EQ(Owned(), BigDouble(2)) << "the challenge once the flow is free";
  EXPECT_EQ(stages->CurrentStageType(), Dev::StageType::DungeonGold);
  EXPECT_FALSE(counting->gameObject()->activeSelf());
}

}  // namespace
