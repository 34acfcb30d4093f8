#pragma once
// One cat: one grade of one species, owned or not. It loads itself from its save (the JSON record, or the
// per-field keys of the earlier format, migrated), keeps its level, spare copies, kills and option slots,
// saves on every change, merges spare copies into the next grade and puts itself into or out of the deck.
//
// Sections: state, load and save, level and copies, kills and power, options, deck

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/GameEvents.h"
#include "foundation/SerializableDictionaries.h"
#include "foundation/tables/CatTables.h"
#include "pets/PetSaveData.h"

// One option of a slot as the option panels read it.
struct PetOptionValue {
  Dev::ClassStatType statType = Dev::ClassStatType::None;
  Dev::ClassGradeType gradeType = Dev::ClassGradeType::None;
  float value = 0;
};

class PetItem {
 public:
  static constexpr int kDefaultOptionSlots = 5;

  PetItem();

  // ---- state
  int groupIdx = 0;                                       // species
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;  // grade
  float modifiedPetAtk = 0;                               // "ModifiedPetAtk", an area cat's power bonus
  Entity_NewCatList::Param _table;                        // the cat table's row
  int Lv = 1;                                             // level; no cap here
  int Count = 0;                                          // spare copies (set through SetCount to save)
  float atk = 0;                                          // level-scaled attack; 0 = not computed yet
  bool isSet = false;                                     // in the deck (rebuilt at every game start)
  bool isFirstOpen = false;                               // the first-open reward was taken
  PetOptionDataWrapper optionDataWrapper;
  int killCount = 0;
  bool useNewSaveSystem = false;                          // saves as the JSON record (always, once loaded)
  bool IsRedDot = false;                                  // merge badge
  std::shared_ptr<::AttackIndicator> AttackIndicator;     // the battle indicator event; made by the cat's attack
  std::unique_ptr<GameEvent<>> PetItemInitEvent;          // after every level change
  std::unique_ptr<GameEvent<>> MergeEvent;                // after a merge
  // The earlier format's key names: "Pet_{species}_{grade name}" + "_IsSet", "_Level", ...
  std::string petSetKey, petLvKey, petCountKey, petSetSlotKey, petOptionkey, petFirstOpenKey, petKillCountKey;

  bool IsOpen() const { return Lv > 1 || Count > 0 || isFirstOpen; }  // owned
  float Atk();                              // computed first when 0
  void Atk(float value) { atk = value; }
  const Entity_NewCatList::Param& Table() const { return _table; }

  // ---- load and save
  void Init(int species, Dev::PetGradeType grade);  // loads this cat (record, earlier keys, or defaults)
  static std::string NewSaveKey(int species, int grade);  // "PetData_v2_{species}_{grade}"
  void SaveToNewSystem();  // the JSON record; on failure one write of the earlier keys
  void SaveAllLocal();     // the earlier keys, then the record when on the new form
  void Persist();          // the record on the new form, else the earlier keys
  void SetFromSaveData(const PetItemSaveData& data);
  void ForceUseNewSystem();
  bool IsUsingNewSaveSystem() const { return useNewSaveSystem; }
  void CleanupOldData();   // on the new form: removes the earlier keys

  // ---- level and copies
  void SetCount(int count);  // stores and saves
  void SetIsSet(bool set);   // stores; saves the earlier keys only when not on the new form
  void LevelUp();
  void AddLevel(int amount);  // nothing for 0 or less
  void RecalculateAtk();
  void Upgrade() { RecalculateAtk(); }
  void MergePet();            // spare copies into the next grade, mergeCount per copy
  void FirstPetOpen();
  void RedDot();              // the merge badge

  // ---- kills and power
  void AddKillCount();            // 1, or 2 while the double booster runs
  void AddKillCount(int amount);  // the idle reward's share
  double GetPowerValue();         // (area bonus + attack) / cool time, in single precision

  // ---- options
  std::vector<std::map<int, PetOptionValue>> OptionData() const;  // one map per slot, optionKey to option
  void OptionData(const std::vector<std::map<int, PetOptionValue>>& slots);  // replaces; the caller saves

  // ---- deck
  void SetPet(bool set);  // into the first free usable slot, or out of the deck
  void SetPet(int key);   // into that (free) slot, as a preset load does
  void PetSpawn(int key, const PetSlotData& entry);  // the field actor at that slot's position
  static int GetAvailableSlotCount();
  static int FindFirstEmptyKey(const PetSlotDic& deck, int start, int end);  // -1 when every key is taken
  static int FindKeyByValue(const PetSlotDic& deck, int species);             // -1 when the species is absent
  void Spawn() { SetPet(true); }

 private:
  void SaveKillCount();
  PetSaveData Record() const;
};
