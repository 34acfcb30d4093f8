#pragma once
// The hero's equipment. For now nothing is equipped: the combined stats hold every key at 0, and it is
// ready once the tables are.

#include <map>
#include <memory>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

// The combined stats of everything equipped. A new object is made on every equipment change, so a reader
// holding an older one keeps the older numbers.
struct EquipItemStatData {
  std::map<Dev::EquipItemEstatType, float> data;    // summed values; every key present
  std::map<Dev::EquipItemEstatType, int> keyValue;  // summed levels; every key present
  static std::shared_ptr<EquipItemStatData> Empty();  // every key at 0
};

class EquipManager : public Singleton<EquipManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  std::shared_ptr<EquipItemStatData> equipItemStatData = EquipItemStatData::Empty();  // never null

  void Awake() override;  // starts IeInit
  void EquipItemAllData();  // replaces the combined stats by a new object (nothing equipped yet: all 0)

 private:
  engine::Routine IeInit();
};
