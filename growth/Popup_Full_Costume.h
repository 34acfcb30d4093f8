#pragma once
// The costume window of the growth screen: two tabs (character costumes and swords), a row per item with
// its picture, name, description, stats, sale window, lock and button state, and a summary of the summed
// costume stats. Wearing an owned item raises the bus's costume event, which the hero, the portraits and the
// rows follow. Buying pays by the row's pay type (gems, a rewarded ad watched first, or money through the
// store) and then grants the item through its "Costume" entry; a grant that did not take gives the gems back.
//
// Sections: the rows, the window, the template

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"

// ---- the rows

GAME_ENUM(CostumeBtnType, UnPurchase, Purchase, Equip, Equipped, EventReward)

namespace engine {
struct DateTime;
}

// A row's sale window by the Korean wall clock: open from `startDay` 00:00 to the end of `endDay`; "None" is
// always open; a date that does not read closes it.
enum class CostumeWindow { Always, Open, Closed, Unreadable };
CostumeWindow CostumeWindowAt(const std::string& startDay, const std::string& endDay, const engine::DateTime& nowKst);

// One row; T is Dev::CharacterCostume (sheet 0) or Dev::SwordCostume (sheet 1).
template <class T>
class Slot_Costume : public engine::Component {
 public:
  T costumeType{};
  engine::Ref<engine::Text> titleTmp, timeTmp, descTmp, statTmp;
  engine::Ref<engine::GameObject> lockGo;
  engine::Ref<engine::Text> lockGoTmp;
  engine::Ref<engine::Image> charImg;
  std::vector<engine::Ref<engine::GameObject>> btnTypeGos;  // one per CostumeBtnType
  engine::Ref<engine::Button> purchaseBtn, activeBtn;
  engine::Ref<engine::Text> purchaseBtnTmp;

  void OnEnable() override;   // binds the buttons and the costume event, then Desc and Init
  void OnDisable() override;
  void Desc();                // the name, the sale window, the description and the stats
  void Init();                // the lock, then the button state from ownership and the worn item
  void ChangeCostume();       // wears the item (an unowned one changes nothing) and raises the costume event
  void Purchase();            // the buy button: one purchase at a time, on the shared routine host
  CostumeBtnType State() const { return state_; }
  bool Locked() const { return lockGo && lockGo->activeSelf(); }
  bool Buying() const { return buying_; }
  static std::string StatText(T type);  // the row's stat lines, or the no-stats text

  // Pays by the row's pay type and grants the item; `onComplete` gets whether it was granted.
  static engine::Routine IePurchase(engine::Ref<Slot_Costume> slot, T type, std::function<void(bool)> onComplete);

 private:
  void LockCheck();
  CostumeBtnType state_ = CostumeBtnType::UnPurchase;
  bool buying_ = false;
  EventSubscription costumeEvent_;
  int purchaseListener_ = 0, activeListener_ = 0;
};
using Slot_Costume_Character = Slot_Costume<Dev::CharacterCostume>;
using Slot_Costume_Weapon = Slot_Costume<Dev::SwordCostume>;

// ---- the window

class Popup_Full_Costume : public engine::Component {
 public:
  static constexpr const char* kWindowName = "ChaCostume";
  static constexpr const char* kMenuName = "Popup_Full_Costume";  // the window as --open-menu names it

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
