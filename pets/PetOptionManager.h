#pragma once
// The option panel of the cat detail panel: one view per option slot of the cat, closed (with the level
// that opens it) until the cat's level reaches that slot's entry of "CatOpenSlotLv", else showing its
// option (or the invitation to roll one), and the totals of every cat's options. Rolling options with
// option dice comes with the option screen itself.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "pets/PetListeners.h"

enum class PetSlotType;

class PetOptionSlot : public engine::Component {
 public:
  int slotIdx = 0;  // the option slot, 0 to 4
  int petGroupidx = 0;
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;
  engine::Ref<engine::GameObject> slotLocked;  // the cover of a closed slot
  engine::Ref<engine::Text> slotLockedTmp;     // on the cover: the level that opens it
  engine::Ref<engine::Text> descTmp, gradeTmp;

  void Init(bool open, int species, Dev::PetGradeType grade);
  bool IsOpen() const { return _isSlotLocked; }
  // The slot's text: "rollDiceDesc" for an empty slot, else "<sprite name=stat> name/ value%".
  static std::string Desc(const PetOptionEntry* option);

 private:
  void SetDesc();
  bool _isSlotLocked = false;  // true when open
};

class PetOptionManager : public engine::Component {
 public:
  std::vector<engine::Ref<PetOptionSlot>> petOptionSlots;  // in slot order
  engine::Ref<engine::Text> petStatTmp;                    // every cat's option totals
  int initCount = 0;                                       // Init calls, for what watches the panel

  void OnEnable() override;   // follows the totals
  void OnDisable() override;  // the totals are recomputed
  void Init(int index, PetSlotType petSlotType, Dev::PetGradeType petGradeType);
  void StatUpdate();
  static int OpenSlots(const std::vector<int>& openLevels, int level);  // slots open at that level

 private:
  void GetPetLevelIndex(int index, Dev::PetGradeType grade);
  std::map<Dev::ClassStatType, std::string> koreanNameCache;
  EventSubscription _optionInit;
};
