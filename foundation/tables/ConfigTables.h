#pragma once
// The configuration table (building the key/value store and its two comma lists) and the localization
// table (key, Korean, English).

#include <string>
#include <vector>

#include "foundation/tables/KeyValueManager.h"
#include "foundation/tables/Table.h"

class Entity_GlobalConfig : public TableRows<Entity_GlobalConfig> {
 public:
  static constexpr const char* kAddress = "Entity_GlobalConfig";
  struct Param {
    int index = 0;
    std::string name;   // the key
    int valueType = 0;  // ValueType: Int, Float, String
    std::string value;  // the value as text
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  KeyValueManager keyValueManager;         // the store, built once at start-up
  std::vector<int> catOpenSlotLv;          // the last parse of "CatOpenSlotLv"
  std::vector<float> equipSellCostValue;   // "EquipSellCost" as parsed at start-up
  bool isInit = false;                     // the store is built

  // A new store from every row of every sheet, in order; then isInit.
  void InitializeKeyValueManager();
  // Parses "EquipSellCost" (whole numbers; a part that is not one gives 0) into equipSellCostValue.
  const std::vector<float>& EquipSellCost();
  const std::vector<float>& EquipSellCostValue() const { return equipSellCostValue; }
  // Parses "CatOpenSlotLv" again on every call (a part that is not an int gives 0).
  const std::vector<int>& IntCatOpenSlotLv();
};

class Entity_Localization : public TableRows<Entity_Localization> {
 public:
  static constexpr const char* kAddress = "Entity_Localization";
  struct Param {
    std::string key;
    std::string ko;
    std::string en;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  bool isInit = false;  // the localization store has been built from these rows
};
