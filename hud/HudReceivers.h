#pragma once
// The small components that keep the game screen's texts and pictures current. None polls: each fills
// itself when it starts or is enabled, then follows an event of the bus or of the owning manager.
//
// Sections: HUD_Bottom, HUD_Top_Left, GoodsInfoReceiver, DisplayName and VersionText

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

// ---- HUD_Bottom

// The experience bar: its fill follows the level manager's experience event, and every change after the
// first flashes the bar's background from white back to its colour.
class HUD_Bottom : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.5f;
  static constexpr engine::Color kRestColor{0.5f, 0.5f, 0.5f, 1};

  engine::Ref<engine::Image> expBarBgImg;
  engine::Ref<engine::Image> expBarImg;

  void Awake() override;  // waits for a level and the first start, then follows LvManager.LvExpUp
  void Exp(float fill);   // the fill and the flash
  void SetLvExpGage(float fill);
  void OnDpsViewer();     // bound to the DPS button: shows the damage meter

 private:
  engine::Routine IeInit();
  engine::Tween _flash;
  bool _seenFirst = false;
  EventSubscription _expSubscription;
};

// ---- HUD_Top_Left

// The level label (the level manager's text event), the nickname and the equipped costume's portrait.
class HUD_Top_Left : public engine::Component {
 public:
  engine::Ref<engine::Text> nameTmp;
  engine::Ref<engine::Text> lvTmp;
  engine::Ref<engine::Image> portImg;

  void Awake() override;  // subscribes, then the refresh

  static std::string PortraitName(Dev::CharacterCostume costume);  // "{costume}_PR"

 private:
  engine::Routine IeRefresh();
  void RefreshOnHost();
  void Subscribe();
  EventSubscription _lvText, _costume, _costumeInit;
};

// ---- GoodsInfoReceiver

// A goods counter: "<sprite name=Gold>x1.2A", refreshed on the wallet's debounced label event.
class GoodsInfoReceiver : public engine::Component {
 public:
  Dev::RewardType rewardType = Dev::RewardType::None;
  engine::Ref<engine::Text> thisTmp;

  Dev::RewardType RewardType() const { return rewardType; }
  void Start() override;  // waits for the wallet, subscribes once and fills the label
  void SetTmp();          // the label now (skipped without a label or for None)
  static std::string Label(Dev::RewardType type, const engine::BigDouble& amount);

 private:
  engine::Routine IeInit();
  EventSubscription _subscription;
  std::string _builder;
};

// ---- DisplayName and VersionText

class DisplayName : public engine::Component {
 public:
  engine::Ref<engine::Text> nameTmp;  // "유저닉네임 : " + nickname (rich-text tags in it show as typed)
  engine::Ref<engine::Text> idTmp;    // "ID : " + back-end player id
  void Start() override;
};

class VersionText : public engine::Component {
 public:
  engine::Ref<engine::Text> tmp;
  void Start() override;
};
