/*
 * Looks a key up in the loaded global config table afresh on each call.
 */
#include "combat/CombatConfig.h"

#include "foundation/tables/TableManager.h"

float ConfigFloat(const std::string& key) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGlobalConfig) return 0;
  return tables->entityGlobalConfig->keyValueManager.GetValue<float>(key);
}
