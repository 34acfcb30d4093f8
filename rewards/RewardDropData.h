#pragma once
// The local road of a reward: constructing one grants the entry at once (the amount into the wallet).
// It holds no state.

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

  // Adds the entry's amount to its wallet entry (None adds nothing; a cat goes to the cat collection).
  static void ProcessReward(ItemResultData& item);
};
