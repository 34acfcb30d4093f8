#pragma once
// One equipment item: its slot, grade and a level per stat, with the stat values the table gives those
// levels. The seven worn items are saved per slot as the grade and two JSON maps (values and levels); the
// values are derived and rebuilt from the levels on every load.

#include <map>
#include <memory>
#include <string>

#include "foundation/Dev.h"

// An item's (or the worn total's) stats: values in percent points and levels.
struct EquipItemStatData {
  std::map<Dev::EquipItemEstatType, float> data;    // every key present once made
  std::map<Dev::EquipItemEstatType, int> keyValue;
  EquipItemStatData();  // every stat at 0 in both maps
  EquipItemStatData(std::map<Dev::EquipItemEstatType, float> values, std::map<Dev::EquipItemEstatType, int> levels)
      : data(std::move(values)), keyValue(std::move(levels)) {}
  static std::shared_ptr<EquipItemStatData> Empty();  // every key at 0
  void EnsureAllStatKeys();  // adds the stats a map lacks at 0, keeping the rest
};

struct EquipItem {
  int index = 0;  // the slot position (= its type)
  Dev::EquipType equipItemType = Dev::EquipType::ItemSword;
  int lv = 0;
  Dev::EquipItemGradeType equipItemGradeType = Dev::EquipItemGradeType::E;
  std::shared_ptr<EquipItemStatData> equipItemStatData;  // none for a fresh record a draw has not filled
  std::string saveGradeKey, dataJsonKey, dataLvKey;

  Dev::EquipType EquipItemType() const { return equipItemType; }
  void SetEquipItemType(Dev::EquipType type) { equipItemType = type; }

  // The slot's worn item: keys, all stats 0, then the save (a slot never saved is empty and written as such).
  void Init(int slot);
  void InitKey();  // type name, + "_Data", + "_LvKeyData"
  // Grade and levels from the save; an unreadable levels text leaves every level 0 with one log line and
  // stays stored until the next equip.
  void LoadData();
  void Save();  // grade, values JSON, levels JSON
  void EnsureAllStatKeys();
  void RebuildStatDataFromTable();  // values from levels: the table's level-scaled value x 100, 0 when missing

  // The JSON the save holds: no spaces, stat names as keys, floats in their shortest exact form with ".0"
  // after whole numbers.
  static std::string ValuesJson(const std::map<Dev::EquipItemEstatType, float>& values);
  static std::string LevelsJson(const std::map<Dev::EquipItemEstatType, int>& levels);
  // Reads a levels text; false (and nothing read) when it is not a JSON object. Unknown names are skipped,
  // values that are not whole numbers read as 0.
  static bool ParseLevels(const std::string& text, std::map<Dev::EquipItemEstatType, int>& levels);
};
