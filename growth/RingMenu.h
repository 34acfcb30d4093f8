#pragma once
// The upgrade screen's ring window: the current ring, its four stones with their levels, and the selected
// stone's name, description, value now and at the next level, and the price of that level. It sells one
// stone level per press for the stone's goods plus magic powder and, once all four stones are at 10,
// offers the ring upgrade (the next ring, the stones back at 1); on the last ring a max marker shows.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class RingMenu : public engine::Component {
 public:
  static constexpr const char* kMaxLevelText = "맥스레벨";
  static constexpr float kClassUpChangeTime = 0.5f;  // seconds of the class-up effect before the refresh
  static constexpr float kClassUpTime = 1.2f;        // the whole class-up effect

  std::vector<engine::Ref<engine::Image>> stoneBtnImgs;  // by RingStoneType
  std::array<engine::Ref<engine::Button>, 4> stoneSelectBtns;  // attack, gold, recovery, lucky box
  engine::Ref<engine::Button> stonesUpgradeBtn, ringUpgradeBtn;
  std::vector<engine::Ref<engine::Text>> ringStonesBtnTmp;  // "Lv." + level, by RingStoneType
  Dev::RingType ringType = Dev::RingType::RING_CLAW;        // the ring at the last refresh
  Dev::RingStoneType _ringStoneType = Dev::RingStoneType::AttackStone;  // the selected stone
  engine::Ref<engine::Image> stoneImg, mainRingImg, ringUpgradeFillImg;
  engine::Ref<engine::Text> stonenameTmp, ringnameTmp, stoneEstatTmp, stoneDetailTmp, stoneDescTmp;
  engine::Ref<engine::Text> needStoneTmp, needMagicPowderTmp;
  engine::Ref<engine::GameObject> ringUpgradeBtnGo, maxBtnGo;
  engine::Ref<engine::Slider> sliderLabelValue;  // the selected level x 10
  std::vector<engine::Ref<engine::RectTransform>> stoneAnimationGo;  // where each stone's level-up effect starts
  engine::Ref<engine::GameObject> fx_classup_animation;
  float fx_classup_animation_ChangeTime = kClassUpChangeTime;
  std::vector<engine::Ref<engine::GameObject>> fxTrashs;  // effect copies made by this window

  void OnEnable() override;
  void OnDisable() override;

  void Init();  // the whole window
  void SelectStone(Dev::RingStoneType type);
  void Select_AttackStone() { SelectStone(Dev::RingStoneType::AttackStone); }
  void Select_GoldStone() { SelectStone(Dev::RingStoneType::GoldStone); }
  void Select_RecoveryStone() { SelectStone(Dev::RingStoneType::RecoveryStone); }
  void Select_LuckyBoxStone() { SelectStone(Dev::RingStoneType::LuckyBoxStone); }
  // One level of the selected stone, when the wallet covers both prices. True when a level was bought.
  bool Upgrade();
  void RingUpgrade();  // the next ring and the stones back at 1, with the class-up effect
  bool MaxCheck();     // the last ring complete: shows the max marker
  // The price labels of a stone; a type past LuckyBoxStone throws std::out_of_range naming "ringStoneType".
  void PriceLabels(Dev::RingStoneType type);
  int Lv(Dev::RingStoneType type) const;  // the stone's level; 1 without the manager

  static RingMenu* Build(engine::Transform* window);  // the window's contents

 private:
  engine::Routine IeRingUpgrade();
  void Bind(bool on);
  void SpawnStoneFx(Dev::RingStoneType type);
  EventSubscription _stoneUp;
  std::vector<int> _clicks;  // the six buttons' listener ids, while enabled
};
