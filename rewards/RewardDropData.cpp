#include "rewards/RewardDropData.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "foundation/GoodsManager.h"
#include "rewards/Popup_Reward.h"

RewardDropData::RewardDropData(const ItemResultDataPtr& item, RewardPopupType rewardPopupType) {
  switch (rewardPopupType) {
    case RewardPopupType::Popup_Reward:
      if (!item) return;
      ProcessReward(*item);
      Popup_Reward::Show(item);
      return;
    case RewardPopupType::ui_Popup_Reward:
      return;
  }
  throw std::out_of_range("rewardPopupType");
}

void RewardDropData::ProcessReward(ItemResultData& item) {
  if (item.rewardType == Dev::RewardType::None) return;
  if (item.rewardType == Dev::RewardType::CatItem) {
    // Cats go to the cat collection, never to a goods counter; until it takes them the grant is refused loudly.
    engine::Log::Error("RewardDropData: a cat reward needs the cat collection; nothing was granted");
    return;
  }
  GoodsManager* goods = GoodsManager::Instance();
  const auto index = static_cast<size_t>(item.rewardType);
  if (!goods || index >= goods->goodsDatas.size()) {
    // A reward with nowhere to go is lost, so it must not pass silently.
    engine::Log::Error("RewardDropData: no wallet entry for " + EnumToString(item.rewardType));
    return;
  }
  GoodsData& entry = goods->goodsDatas[index];
  entry.SetValue(entry.Value() + item.rewardValue);
}
