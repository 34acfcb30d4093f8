/*
 * Opens the description popup for the reward type that the linked receiver reports at the moment
 * of the tap; without a receiver the tap does nothing.
 */
#include "hud/RewardDesc.h"

#include "hud/HudReceivers.h"
#include "rewards/RewardViews.h"

void RewardDesc::OnEnable() {
  if (engine::Button* button = thisBtn.get()) button->onClick.AddListener([this] { OpenRewardDesc(); });
}

void RewardDesc::OnDisable() {
  if (engine::Button* button = thisBtn.get()) button->onClick.RemoveAllListeners();
}

void RewardDesc::OpenRewardDesc() {
  if (GoodsInfoReceiver* receiver = goodsInfoReceiver.get()) Popup_RewardDesc::Open(receiver->RewardType());
}
