#pragma once
// The detail panel of one cat: name, description, attack, cool time and buff, level and copies, the option
// panel, and the buttons that put the cat into the deck or take it out, merge its copies into the next grade
// and level it up with candy (held: again after 1.0, 0.7, 0.4, 0.1 s, then every 0.05 s). Closing it
// submits the cat-level score and refreshes the ranking deck.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "pets/PetListeners.h"
#include "pets/PetSlot.h"
#include "ui/FxUtility.h"

class Pooling;
class PetOptionManager;
class UpgradeHoldButton;

class PetDetailSlot : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PetDetailSlot";
  static constexpr int kMaxLevel = 500;
  static constexpr const char* kNotOpenText = "아직 펫이 오픈되지 않았습니다.";
  static constexpr const char* kMaxLevelText = "레벨 500 max";
  static constexpr const char* kNoCandyText = "Candy 재화가 부족합니다.";

  int groupIdx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;
  PetSlotType petSlotType = PetSlotType::normalMode;
  engine::Ref<engine::Button> setBtn, unSetBtn, mergeBtn, getBtn;
  engine::Ref<UpgradeHoldButton> upgradeBtn;
  engine::Ref<engine::ParticleSystem> upgradePs;  // sparks of a level-up
  engine::Ref<engine::Text> catDescTmp, nameTmp, mergeBtnTmp, upgradeBtnTmp, petItemLvTmp, atkTmp, spdTmp, optionTmp;
  engine::Ref<PetSlot_DetailSlot> petSlot;
  engine::Ref<PetOptionManager> petOptionManager;
  engine::Ref<::Pooling> pooling;
  bool isClick = false;  // the level-up button is held

  int GroupIdx() const { return groupIdx; }
  Dev::PetGradeType PetGradeType() const { return petGradeType; }

  void Awake() override;      // the buttons
  void OnEnable() override;   // level up all redraws the panel while it is open
  void OnDisable() override;  // the hold ends; the ranking refresh
  void Init(int species, PetSlotType type, Dev::PetGradeType grade);
  void Init() { InitializeCommon(); }
  void InitializeCommon();
  void GetDesc();
  bool IsLock();
  void OnSetBtnClick();
  void OnUnSetBtnClick();
  void OnMergeBtnClick() { Merge(); }
  void OnGetBtnClick() {}
  void Merge();
  void Upgrade();  // one level for candy
  void OnPress();
  void OnRelease();
  // The candy for the level after `level` at that grade: row [level] of the grade's sheet; 0 without a row.
  static int Cost(Dev::PetGradeType grade, int level);
  static void PetRank();  // the score to "CatLvRank", its board, then the ranking deck

 private:
  TweenSlot _tweenUpgradeFx;
  void Mission();
  void Close();
  engine::Routine IeUpgrade();
  PetListeners listeners_;
};
