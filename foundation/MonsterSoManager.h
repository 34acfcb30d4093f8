#pragma once
// The monster holder, built into the application at "Data/MonsterSO": two dungeon monster templates kept
// for the data's sake (no code reads them).

#include <string>
#include <string_view>

class MonsterSO {
 public:
  virtual ~MonsterSO() = default;
  virtual void Initialization() {}  // nothing to prepare

  std::string monster_Candy = "Monster_DungeonCandy";            // template names
  std::string monster_RouletteCoin = "Monster_DungeonSlotMachineCoin";
};

class MonsterSoManager : public MonsterSO {
 public:
  static constexpr std::string_view kPath = "Data/MonsterSO";
  static MonsterSoManager* Load(std::string_view path);  // the holder at that path; none for any other path
};
