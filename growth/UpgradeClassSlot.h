#pragma once
// One class-option slot on the class screen: earned once class-dungeon stage slotIdx + 1 is cleared, its
// rolled stat and grade, a lock the player sets by hand (or the dice set when a roll reaches the chosen
// grade), and the roll itself: pay the price, draw grade, stat and value, lock, save.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class ClassData;

class UpgradeClassSlot : public engine::Component {
 public:
  int slotIdx = 0;
  bool lockLv = true;                          // not yet earned
  bool isSlotlock = false;                     // locked by hand or by the auto-lock
  engine::Ref<engine::GameObject> thisLock;    // the not-earned overlay
  engine::Ref<engine::Text> lockbtnTmp;        // its text
  engine::Ref<engine::Text> descTmp, gradeTmp;
  engine::Ref<engine::Button> slotLockBtn;     // the lock toggle
  engine::Ref<engine::GameObject> slotLockGo;  // the lock mark
  bool stop = true;                            // rolling blocked
  Dev::ClassStatType classStatType = Dev::ClassStatType::None;
  Dev::ClassGradeType gradeType = Dev::ClassGradeType::None, saveGradeType = Dev::ClassGradeType::None;
  std::string toggleKey;                       // "ClassSlot" + slotIdx
  bool isInit = false;

  bool IsSlotlock() const { return isSlotlock; }
  bool IsInit() const { return isInit; }

  void Awake() override;      // the overlay shown, the mark as the lock, the key
  void OnEnable() override;   // the toggle, the class-stage clears, then Init
  void OnDisable() override;

  void LockCheck();       // earned or not, and the overlay's text
  void Init();            // the earned check, the saved lock, the text
  void ToggleSlotLock();  // the lock toggle: flips the lock, saves it, tells the price
  void SetDesc();         // the slot's stat and grade text
  // One roll attempt at that price: skipped when not earned or locked; else pays (or the not-enough toast),
  // draws grade, stat and value, auto-locks at the chosen grade and saves. True when it rolled.
  bool Roll(int payValue);

  ClassData* Data() const;  // the slot's record; none before the class manager has loaded

  static std::string NotEarnedText(int slotIdx, bool english);
  static std::string DescText(Dev::ClassStatType stat, float value, bool english);  // "" for None: the prompt

 private:
  void SetLock(bool on);  // stop, isSlotlock and the mark
  EventSubscription _classStageClear;
};
