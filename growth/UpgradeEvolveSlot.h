#pragma once
// The evolution window's views: one track's row (picture, name and value, level, its reset's price and the
// buy button, which buys once when pressed and keeps buying, sooner and sooner, while held) and the
// reset-all button below the rows. The rules are the evolution manager's; these show them and toast.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/EvolveType.h"
#include "foundation/GameEvent.h"
#include "foundation/tables/GrowthTables.h"
#include "growth/GrowthSlotUtil.h"
#include "ui/FxUtility.h"

class UpgradeHoldButton;

class UpgradeEvolveSlot : public engine::Component {
 public:
  int slotIdx = 0;  // the EvolveType
  engine::Ref<engine::Image> portImg;
  engine::Ref<engine::Text> descTmp, valueTmp, slotResetBtnTmp;
  EvolveType evolveType = EvolveType::Atk;
  engine::Ref<engine::Button> slotResetBtn;
  engine::Ref<engine::Text> upgradeBtnTmp;
  engine::Ref<UpgradeHoldButton> upgradeBtn;
  const Entity_Evolve::Param* _evolveTableParam = nullptr;  // the track's row, taken when it wakes
  bool _isClick = false;                                    // the buy button is held
  engine::Ref<engine::ParticleSystem> upgradePs;
  TweenSlot _tweenUpgradeFx;

  void Awake() override;      // the row
  void OnEnable() override;   // listens to the buttons, the wallet and evelveReset; refreshes
  void OnDisable() override;  // ends a hold

  void Init();     // every label
  void Upgrade();  // one level, when the points cover it
  void HandleResetButtonClick();  // back to level 1 for gems, or the reason not
  void OnPointerDown();
  void OnPointerUp();

  static std::string DescText(int type);  // the name and the stat's evolution value; unknown types say so

 private:
  engine::Routine IeUpgrade();
  GrowthSlotUtil::SlotListeners _listeners;
  EventSubscription _evolveReset;
};

class EvolveUpgrade : public engine::Component {
 public:
  engine::Ref<engine::Button> resetBtn;
  engine::Ref<engine::Text> resetTmp;

  void OnEnable() override;  // binds the button, follows evelveReset
  void OnDisable() override;
  void Refresh();            // the price and "Reset All"
  void ResetLvPoint();       // every track back to level 1, or the reason not

 private:
  EventSubscription _evolveReset;
};
