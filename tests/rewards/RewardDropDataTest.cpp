#include "rewards/RewardDropData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/GoodsManager.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {

class LocalGrant : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    goods = engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    goods->Load();
  }
  BigDouble Amount(Dev::RewardType type) { return goods->GetGoodsValue(type); }
  GoodsManager* goods = nullptr;
};

TEST_F(LocalGrant, RewardPopupKindAddsTheAmountToTheWallet) {
  auto gold = std::make_shared<ItemResultData>(Dev::RewardType::Gold, BigDouble(150));
  RewardDropData(gold, RewardPopupType::Popup_Reward);
  RewardDropData(gold, RewardPopupType::Popup_Reward);
  EXPECT_EQ(Amount(Dev::RewardType::Gold), BigDouble(300));
  EXPECT_EQ(engine::PlayerPrefs::GetString("Gold"), "300");

  RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::RouletteRewardTicket, BigDouble(50)),
                 RewardPopupType::Popup_Reward);
  EXPECT_EQ(Amount(Dev::RewardType::RouletteRewardTicket), BigDouble(20)) << "the wallet's cap applies";

  RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::Gem, BigDouble(1, 300)),
                 RewardPopupType::Popup_Reward);
  EXPECT_EQ(Amount(Dev::RewardType::Gem), BigDouble(1, 300));
}

TEST_F(LocalGrant, ListPopupKindNoneKindAndBadKindsGrantNothing) {
  auto gem = std::make_shared<ItemResultData>(Dev::RewardType::Gem, BigDouble(5));
  RewardDropData(gem, RewardPopupType::ui_Popup_Reward);
  EXPECT_EQ(Amount(Dev::RewardType::Gem), BigDouble::Zero()) << "the list popup credits it itself";

  EXPECT_THROW(RewardDropData(gem, static_cast<RewardPopupType>(2)), std::out_of_range);
  EXPECT_EQ(Amount(Dev::RewardType::Gem), BigDouble::Zero()) << "rejected before anything is granted";

  EXPECT_NO_THROW(RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::None, BigDouble(9)),
                                 RewardPopupType::Popup_Reward));

  engine::LogCapture log;
  RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::CatItem, BigDouble(1)),
                 RewardPopupType::Popup_Reward);
  EXPECT_EQ(Amount(Dev::RewardType::CatItem), BigDouble::Zero()) << "a cat is no goods counter";
  EXPECT_EQ(log.Count("cat reward"), 1u);
}

}  // namespace
