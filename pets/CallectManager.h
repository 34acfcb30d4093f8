#pragma once
// The collection book: one entry per row of the book table, each naming four cats and holding a level
// 0 to 9. An entry goes up one level when all its cats are owned and have the cat level the table asks
// for that book level; every entry above level 0 adds attack, HP and critical damage bonuses that combat
// reads (`TotalStats`). It feeds the book's red dot and the stat toast (the change since start-up).

#include <map>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/CatTables.h"
#include "ui/IRedDotNotifier.h"

// One entry of the book.
struct CallectPet {
  int idx = 0;  // the entry's row
  int lv = 0;   // 0 to 9
  std::string key;  // "CallectPet_{idx}"

  int Lv() const { return lv; }
  // Reads the saved level: 10 or more reads 9, below 0 reads 0, none reads 0; what was read otherwise is
  // written back.
  void Init(int index);
  std::map<Dev::CallPetType, float> Value() const;  // AtkRatio, HpRatio, CriticalAtkRatio at this level
  bool RedDotCheck() const;  // may go up now: below the top, every cat owned and at the level asked
};

class CallectManager : public Singleton<CallectManager>, public IRedDotNotifier {
 public:
  static constexpr int kTopLevel = 9;
  static constexpr int kCatsPerEntry = 4;  // the screen's texts say 4
  static constexpr const char* kMissionKey = "MissionCollPetUpgrade";

  std::vector<CallectPet> callectPets;  // index = row
  GameEvent<> callectPetInit;           // an entry's level was set
  bool isInit = false;                  // ready; never lowered while the game scene lives
  std::map<Dev::CallPetType, float> oldData;  // the totals when the book was set up

  // Every CallPetType, summed over entries above level 0.
  std::map<Dev::CallPetType, float> TotalStats() const;
  // The stat-change lines since set-up, one per kind that moved ("<sprite> name : <arrow> 1.23%"); empty
  // when none did.
  std::string GetAlarmData() const;
  bool HasRedDot() override;
  RedDotType GetRedDotType() override { return RedDotType::Collect; }

  // Sets an entry's level: stores, tells `callectPetInit`, posts the chat line, saves.
  void SetLevel(int index, int lv);
  // The level-up button: one level when the entry may go up (then the mission counter); false otherwise.
  bool Upgrade(int index);
  int SummedLevels() const;

  // Row `index` of sheet 0; none (logged once per index) when the table has no such row.
  static const Entity_CollPet::Param* Row(int index);
  // Row `lv`'s cat level, asked of every cat of an entry at book level `lv`; -1 when no row says it.
  static int NeededLevel(int lv);

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
