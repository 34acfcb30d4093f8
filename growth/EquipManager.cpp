/*
 * Loads the worn items once the tables are ready, sums their stats into a fresh total and
 * announces it through ManagerReady. Equip replaces one slot, saves it and runs the same summing
 * again, so a published total is not adjusted in place.
 */
#include "growth/EquipManager.h"

#include "engine/core/Routine.h"
#include "foundation/CachedYields.h"
#include "foundation/EnumNames.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"

void EquipManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine EquipManager::IeInit() {
  co_await WaitReady<TableManager>();
  LoadItems();
  co_await CachedYields::OneSecond;
  EquipItemAllData();
}

void EquipManager::LoadItems() {
  equipItem.assign(static_cast<size_t>(EnumCount<Dev::EquipType>()), EquipItem{});
  for (int i = 0; i < static_cast<int>(equipItem.size()); ++i) equipItem[static_cast<size_t>(i)].Init(i);
}

void EquipManager::EnsureAllStatKeys(EquipItemStatData* record) {
  if (record) record->EnsureAllStatKeys();
}

void EquipManager::EquipItemAllData() {
  auto total = EquipItemStatData::Empty();
  for (EquipItem& item : equipItem) {
    item.RebuildStatDataFromTable();
    item.EnsureAllStatKeys();
  }
  // The sum dereferences each item's stat record, so the rebuild pass has to finish first. Two
  // items with 10 and 5 in one stat put 15 in the total.
  for (const EquipItem& item : equipItem)
    for (int s = 0; s < EnumCount<Dev::EquipItemEstatType>(); ++s) {
      const auto stat = static_cast<Dev::EquipItemEstatType>(s);
      total->data[stat] += item.equipItemStatData->data[stat];
      total->keyValue[stat] += item.equipItemStatData->keyValue[stat];
    }
  equipItemStatData = total;
  isInit = true;
  ManagerReady<EquipManager>().Raise(this);
}

void EquipManager::Equip(const EquipItem& item) {
  const auto slot = static_cast<size_t>(item.equipItemType);
  // The list is still empty when an item is worn before IeInit has loaded the slots; loading here
  // brings in the other slots' saved items first.
  if (slot >= equipItem.size()) LoadItems();
  EquipItem& worn = equipItem[slot];
  worn = item;
  worn.index = static_cast<int>(slot);
  // Records are shared by pointer, so the worn item gets its own copy; otherwise the rebuild below
  // would write into the caller's item.
  worn.equipItemStatData = std::make_shared<EquipItemStatData>(
      item.equipItemStatData ? *item.equipItemStatData : EquipItemStatData());
  // Rebuilt before saving, so the stored values agree with the stored levels.
  worn.RebuildStatDataFromTable();
  worn.Save();
  EquipItemAllData();
}

ItemLevels EquipManager::GetMyItemLevels() const {
  // A slot that is not loaded reports None, the same as an empty one.
  auto grade = [this](int slot) {
    return static_cast<size_t>(slot) < equipItem.size() ? static_cast<int>(equipItem[static_cast<size_t>(slot)].equipItemGradeType)
                                                        : static_cast<int>(Dev::EquipItemGradeType::None);
  };
  ItemLevels levels;
  levels.sword = grade(0);
  levels.hat = grade(1);
  levels.robe = grade(2);
  levels.top = grade(3);
  levels.bottom = grade(4);
  levels.gloves = grade(5);
  levels.shoes = grade(6);
  return levels;
}
