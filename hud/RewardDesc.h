#pragma once
// On a HUD goods counter: a tap opens the description popup of its goods kind.

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

class GoodsInfoReceiver;

class RewardDesc : public engine::Component {
 public:
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<GoodsInfoReceiver> goodsInfoReceiver;

  void OnEnable() override;   // adds the tap
  void OnDisable() override;  // removes every tap handler
  void OpenRewardDesc();
};
