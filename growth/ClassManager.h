#pragma once
// The class options: one slot per row of the class-dungeon sheet, each slot's rolled result (ClassData)
// and their totals per stat, which the hero's class stat part reads. DiceGetValue tells the class screen
// that the set of locked slots changed, so its price follows.

#include <map>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/StageTables.h"
#include "growth/ClassData.h"

class ClassManager : public Singleton<ClassManager> {
 public:
  static constexpr const char* kSlotCountKey = "OptionDiceSlotCount";

  std::vector<ClassData> classData;                          // one per class-dungeon row, by slot
  std::map<Dev::ClassStatType, float> totalStatTypeCounts;  // every slot's value under its stat
  GameEvent<> DiceGetValue;                                  // a lock was set or cleared
  bool isInit = false;                                       // ready; never lowered while the game scene lives

  // Replaces the totals by the sums over every slot in order (a never-rolled slot adds None 0).
  const std::map<Dev::ClassStatType, float>& GetTotalStatTypeCounts();
  const std::map<Dev::ClassStatType, float>& RefreshTotalStats() { return GetTotalStatTypeCounts(); }

  void Awake() override;  // a new scene has no threshold until the class screen applies the saved one
  void InitDatas();       // one slot per class-dungeon row, loaded, then the totals

  // The class-dungeon sheet's rows (the slot count); 0 before the tables.
  static int ClassStageCount();
  // Row `row` of the class-dungeon sheet; outside it the nearest row (logged once per row). Null without rows.
  static const Entity_Stage::Param* ClassRow(int row);
  // Dice per slot for every locked slot from the second on; a value of 0 or less reads as 1 (logged once).
  static int OptionDiceSlotCount();

 private:
  engine::Routine IeInit();
};
