#include "ui/Popup_SleepMode.h"

#include "rewards/ItemResultData.h"

void Popup_SleepMode::Init(const ItemResultData& item) { rewards[item.rewardType] = rewards[item.rewardType] + item.rewardValue; }

bool Popup_SleepMode::TryGetRewardValue(Dev::RewardType type, engine::BigDouble& total) const {
  auto it = rewards.find(type);
  if (it == rewards.end()) return false;
  total = it->second;
  return true;
}
