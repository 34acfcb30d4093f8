/*
 * Reads tuning values through the table manager, checking both the manager and its table on each
 * call, so early lookups yield 0.
 */
#include "stages/StageConfig.h"

#include "foundation/tables/TableManager.h"

namespace {
const KeyValueManager* Values() {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGlobalConfig ? &tables->entityGlobalConfig->keyValueManager : nullptr;
}
}  // namespace

int StageConfig::Int(const std::string& key) {
  const KeyValueManager* values = Values();
  return values ? values->GetValue<int>(key) : 0;
}
