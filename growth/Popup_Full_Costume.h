#pragma once
// The costume window of the growth screen: two tabs (character costumes and swords), a row per item with
// its picture, name and button state, and a summary of the summed costume stats. Wearing an owned item
// raises the bus's costume event, which the hero, the portraits and the rows follow. Buying is not built
// here yet: its button says so.
//
// Sections: the rows, the window, the template

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"

// ---- the rows

GAME_ENUM(CostumeBtnType, UnPurchase, Purchase, Equip, Equipped, EventReward)

// One row; T is Dev::CharacterCostume (sheet 0) or Dev::SwordCostume (sheet 1).
template <class T>
class Slot_Costume : public engine::Component {
 public:
  T costumeType{};
  engine::Ref<engine::Text> titleTmp;
  engine::Ref<engine::Image> charImg;
  std::vector<engine::Ref<engine::GameObject>> btnTypeGos;  // one per CostumeBtnType
  engine::Ref<engine::Button> purchaseBtn, activeBtn;
  engine::Ref<engine::Text> purchaseBtnTmp;

  void OnEnable() override;   // binds the buttons and the costume event, then Desc and Init
  void OnDisable() override;
  void Desc();                // the name
  void Init();                // the button state from ownership and the worn item
  void ChangeCostume();       // wears the item (an unowned one changes nothing) and raises the costume event
  CostumeBtnType State() const { return state_; }

 private:
  CostumeBtnType state_ = CostumeBtnType::UnPurchase;
  EventSubscription costumeEvent_;
  int purchaseListener_ = 0, activeListener_ = 0;
};
using Slot_Costume_Character = Slot_Costume<Dev::CharacterCostume>;
using Slot_Costume_Weapon = Slot_Costume<Dev::SwordCostume>;

// ---- the window

class Popup_Full_Costume : public engine::Component {
 public:
  static constexpr const char* kWindowName = "ChaCostume";

  engine::Ref<engine::Text> costumeStatTmp;
  bool isEventInit = false;

  void OnEnable() override;   // follows the costume manager's loads, refreshes, counts the Costume mission
  void OnDisable() override;
  void Refresh();             // the summary of the owned costumes' stats
  static std::string StatSummary();  // its three lines: attack, HP, gold gain

  // Shows the costume window of an open growth screen (built on its first showing).
  static Popup_Full_Costume* ChaCostumeWindow(engine::GameObject& growthScreen);

 private:
  EventSubscription initEvent_;
};
