#pragma once
// The class window of the upgrade screen: the option slots (one view per class-dungeon row, scrolled), the dice button that rolls
// every open slot (held: again at 0.5, 1 and 1.5 s, then every frame until release), the price of a roll,
// the auto-lock grade choice, the totals, and the entry into the class dungeon's next stage.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "growth/DiceHold.h"

class Pooling;
class UpgradeClassSlot;
class UpgradeHoldButton;

class ClassUp : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_ClassUp";  // the menu name that opens the class tab

  std::vector<engine::Ref<UpgradeClassSlot>> upgradeClassSlots;  // slotIdx 0, 1, 2 ... in order
  engine::Ref<UpgradeHoldButton> randomDiceBtn;
  DiceHold hold;
  engine::Ref<engine::Text> btnText;  // the price
  engine::Ref<engine::Button> classBtn;  // the class-dungeon entry
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Text> nameTmp;  // the next class stage's name
  engine::Ref<engine::Text> descTmp;  // the totals
  int payValue = 1;                   // dice per slot roll
  bool isEnter = false;               // the entry has been asked for
  engine::Ref<engine::Dropdown> dropdown;  // option v >= 1 locks at grade v - 1; option 0 changes nothing
  std::string handleGradeKey = "ClassHandleGrade";

  int PayValue() const { return payValue; }

  void Awake() override;      // the dropdown and its saved choice, the entry button, the price event
  void OnEnable() override;   // Init
  void OnDisable() override;  // a hold in progress ends as a release; the entry may be asked again
  void Update() override;     // the per-frame rolls of a long hold

  void OnPress();    // the dice button goes down
  void OnRelease();  // and up: totals, stat toast, hero stats, totals text
  void RandomDice();  // one press: each slot in order at the price of that moment
  void GetLockCount();  // the price from the locked slots, and its label
  void HandleDropdownValueChanged(int option);
  void ClassStart();  // the class dungeon's next stage, or the refusal's toast
  void Init();        // the refresh routine
  void PrintTotals();

  // The screen inside an upgrade screen's window, one slot view per class-dungeon row; entering the
  // class dungeon returns `pooling`'s screen to its pool.
  static ClassUp* BuildWindow(engine::Transform* window, ::Pooling* pooling);
  static engine::GameObject* BuildHudButton(engine::Transform* canvas);  // "Btn_ClassUp" on the game screen
  // The target-grade drop-down on `place`: "-" (no grade), then E to UR; shared with the cat option panel.
  static engine::Dropdown* BuildGradeDropdown(engine::RectTransform* place, float fontSize);

  static std::string TotalsText(const std::map<Dev::ClassStatType, float>& totals);

 private:
  engine::Routine IeInit();
  EventSubscription _diceGetValue;
};
