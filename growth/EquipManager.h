#pragma once
// The hero's equipment: the item worn in each of the seven slots, loaded and saved per slot, and the sum
// of their stats, which the hero's stat parts read.

#include <memory>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "growth/EquipItem.h"
#include "server/RankingCombinedData.h"

class EquipManager : public Singleton<EquipManager> {
 public:
  std::vector<EquipItem> equipItem;  // by EquipType
  // The worn total; a new object on every change, so a reader holding an older one keeps the older numbers.
  std::shared_ptr<EquipItemStatData> equipItemStatData = EquipItemStatData::Empty();
  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit
  void LoadItems();       // the seven slots from the save
  // Rebuilds every worn item from the table and replaces the total; raises isInit.
  void EquipItemAllData();
  // Wears an item in its type's slot, saves it there and recomputes the total.
  void Equip(const EquipItem& item);
  ItemLevels GetMyItemLevels() const;  // the grade values of slots 0 to 6 (15 for empty)
  static void EnsureAllStatKeys(EquipItemStatData* record);

 private:
  engine::Routine IeInit();
};
