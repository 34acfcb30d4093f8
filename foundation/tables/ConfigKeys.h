#pragma once
// Every configuration key the game reads, with the type it reads it as. Readers name their key from
// here, and the content check compares this list with the shipped configuration table.

#include <vector>

#include "foundation/tables/KeyValueManager.h"

struct ConfigKey {
  const char* key;
  ValueType type;
};

namespace ConfigKeys {
inline constexpr const char* EquipSellCost = "EquipSellCost";
inline constexpr const char* CatOpenSlotLv = "CatOpenSlotLv";

const std::vector<ConfigKey>& All();  // every key read, in no particular order
}  // namespace ConfigKeys
