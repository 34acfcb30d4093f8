#include "rewards/Popup_Reward.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/GoodsManager.h"
#include "foundation/SceneSteps.h"
#include "rewards/RewardDropData.h"
#include "rewards/RewardsRegistration.h"
#include "tests/ui/PopupTestScene.h"

namespace {

class RewardPopup : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    RegisterRewards();    // the popup's template
    SceneSteps::Clear();  // its scene steps are not wanted here
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    goods->Load();
  }
  static void Grant(Dev::RewardType type, double amount) {
    RewardDropData(std::make_shared<ItemResultData>(type, BigDouble(amount)), RewardPopupType::Popup_Reward);
  }
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const Popup_Reward* popup = Popup_Reward::Instance.get();
    if (!popup) return rows;
    for (int i = 0; i < popup->tran->childCount(); ++i)
      rows.push_back(popup->tran->GetChild(i)->gameObject()->GetComponent<engine::Text>()->text());
    return rows;
  }
  GoodsManager* goods = nullptr;
};

TEST_F(RewardPopup, AGrantOpensThePopupALaterOneJoinsItAndItClosesWhenItsBarRunsOut) {
  Grant(Dev::RewardType::Gold, 150);
  Popup_Reward* popup = Popup_Reward::Instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform().parent(), canvases->canvas.get());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"   <sprite name=Gold>x150"}));
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::Gold), BigDouble(150)) << "granted as well as shown";

  rt_->TickFrames(60);
  Grant(Dev::RewardType::Gem, 1234);
  EXPECT_EQ(Popup_Reward::Instance.get(), popup) << "one popup while it is open";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"   <sprite name=Gold>x150", "   <sprite name=Gem>x1.23K"}));
  rt_->TickFrames(75);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the bar restarted at the second grant";
  rt_->TickFrames(10);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed about 80 frames after the last row";
  EXPECT_EQ(Popup_Reward::Instance.get(), nullptr);

  Grant(Dev::RewardType::Candy, 3);
  ASSERT_NE(Popup_Reward::Instance.get(), nullptr) << "a later grant opens one again";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"   <sprite name=Candy>x3"})) << "no rows of the last showing";
}

TEST_F(RewardPopup, ATapClosesIt) {
  Grant(Dev::RewardType::Gold, 5);
  Popup_Reward* popup = Popup_Reward::Instance.get();
  ASSERT_NE(popup, nullptr);
  rt_->Tick();
  engine::EventSystem::Click(*popup->poolingBtn);
  rt_->Tick();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Popup_Reward::Instance.get(), nullptr);
}

}  // namespace
