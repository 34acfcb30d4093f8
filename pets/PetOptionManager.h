#pragma once
// The option panel of the cat detail panel: one view per option slot of the cat, closed (with the level
// that opens it) until the cat's level reaches that slot's entry of "CatOpenSlotLv", else showing its
// option (or the invitation to roll one); the dice button that, held, rolls every open slot that is
// neither locked nor done, paying option dice per slot and roll, until a slot reaches the chosen grade and
// locks itself; each slot's lock; and the totals of every cat's options.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "growth/DiceHold.h"

enum class PetSlotType;
struct PetOptionEntry;
class UpgradeHoldButton;

class PetOptionSlot : public engine::Component {
 public:
  int slotIdx = 0;  // the option slot, 0 to 4
  int petGroupidx = 0;
  Dev::ClassGradeType saveGradeType = Dev::ClassGradeType::E;  // a roll of this grade or better finishes the slot
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;
  bool isStop = false;  // reached its target: no more rolls
  bool isLock = false;  // the player's lock (or the one the target sets): not rolled
  engine::Ref<engine::GameObject> slotLocked;  // the cover of a closed slot
  engine::Ref<engine::GameObject> optionlockGo;  // the lock mark
  engine::Ref<engine::Button> optionlockBtn;     // toggles the lock
  engine::Ref<engine::Text> slotLockedTmp;       // on the cover: the level that opens it
  engine::Ref<engine::Text> descTmp, gradeTmp;
  engine::Ref<engine::ParticleSystem> openPs;  // a closed slot opens
  int openPlays = 0;                            // times the opening effect played, for what watches the panel

  static inline int rollsThisRun = 0;  // option rolls made since the program started

  void Awake() override;  // the lock button
  void Init(bool open, int species, Dev::PetGradeType grade);
  bool IsOpen() const { return _isSlotLocked; }
  bool IsLock() const { return isLock; }
  // One roll attempt at that price: only an open slot that is neither done nor locked, whose cat has the
  // slot and whose table can give an option, pays; then the grade, kind and value are drawn.
  bool UpgradeCheck(int payValue, DiceHold& hold);
  void StartGacha(int grade);  // the drawn grade: kind, value, the target check, the save and the text
  void ToggleSlotLock();
  void HandleSelectedGrade(Dev::ClassGradeType grade);
  void SetDesc();
  // The slot's text: "rollDiceDesc" for an empty slot (or a kind or grade outside the lists), else
  // "<sprite name=stat> name/ value%".
  static std::string Desc(const PetOptionEntry* option);
  static std::string LockKey(int species, Dev::PetGradeType grade, int slot);  // "PetOption_{0}_{1}_{2}_lock"
  static std::string StopKey(int species, Dev::PetGradeType grade, int slot);  // "PetOption_{0}_{1}_{2}_Stop"

 private:
  void SlotInit();
  void LockCheck();
  void ShowLock(bool on);
  std::string _lockKey, _StopKey;
  bool _isSlotLocked = false;  // true when open
  bool _shownOpen = false;     // the last Init of this cat found the slot open
  int _shownSpecies = -1;
  Dev::PetGradeType _shownGrade = Dev::PetGradeType::None;
};

class PetOptionManager : public engine::Component {
 public:
  std::vector<engine::Ref<PetOptionSlot>> petOptionSlots;  // in slot order
  DiceHold hold;                                           // the dice button held
  engine::Ref<UpgradeHoldButton> randomDiceBtn;
  engine::Ref<engine::Dropdown> dropdown;  // entry 0: no grade; entries 1 to 10: E to UR
  engine::Ref<engine::Text> petStatTmp;    // every cat's option totals
  engine::Ref<engine::Text> diceTmp;       // the dice of one slot's roll
  int payValue = 1;                        // dice per slot per roll
  int initCount = 0;                       // Init calls, for what watches the panel

  void Awake() override;      // the dice button and the drop-down
  void OnEnable() override;   // follows the price and the totals; the drop-down shows entry 0
  void OnDisable() override;  // a hold ends as a release; the totals are recomputed
  void Update() override;     // the per-frame rolls of a long hold
  void Init(int index, PetSlotType petSlotType, Dev::PetGradeType petGradeType);
  void StatUpdate();
  void GetLockCount();
  void OnPress();
  void OnRelease();  // the totals, the hero's stats and the totals text, with or without dice
  void RandomDice();
  void HandleDropdownValueChanged(int value);
  static int OpenSlots(const std::vector<int>& openLevels, int level);  // slots open at that level

 private:
  void GetPetLevelIndex(int index, Dev::PetGradeType grade);
  std::map<Dev::ClassStatType, std::string> koreanNameCache;
  EventSubscription _optionInit, _diceInit;
};
