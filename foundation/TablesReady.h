#pragma once
// The condition most managers' init routines wait on first:  co_await WaitReady<TableManager>();

#include "foundation/ManagerReady.h"
#include "foundation/tables/TableManager.h"

// The game-data tables are loaded (false while there is no TableManager).
inline bool TablesReady() {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->isInit;
}
