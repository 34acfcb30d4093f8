#pragma once
// The local road of a reward: constructing one grants the entries at once (amounts into the wallet, cats into
// the cat collection) and shows them in the shared reward popup. It holds no state.

#include <vector>

#include "foundation/ItemResultData.h"

enum class RewardPopupType : int {
  Popup_Reward = 0,     // grant here and show the shared reward popup
  ui_Popup_Reward = 1,  // the titled list popup credits the amounts itself: nothing here
};

class RewardDropData {
 public:
  // Popup_Reward grants the entry; ui_Popup_Reward does nothing; any other kind throws std::out_of_range
  // ("rewardPopupType") before anything is granted.
  RewardDropData(const ItemResultDataPtr& item, RewardPopupType rewardPopupType);
  // The list: merged (RebuildItemResults::ReturnItems with the scale), every merged entry granted, one goods
  // update asked, then shown in one popup. An empty list grants and shows nothing.
  RewardDropData(const std::vector<ItemResultDataPtr>& items, RewardPopupType rewardPopupType, float rewardScale);

  // Grants one entry: None adds nothing; a cat is resolved from its data (or its PetSlotData when it has no
  // data), its copies added and its PetSlotData set; any other kind adds its amount to the wallet.
  static void ProcessReward(ItemResultData& item);
  // Adds copies of one cat; before the cat collection has loaded the copies wait for it.
  static void AddCatCopies(const PetSlotData& cat, int copies);
};
