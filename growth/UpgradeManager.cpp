#include "growth/UpgradeManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"

void UpgradeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine UpgradeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  const TableManager* tables = TableManager::Instance();
  if (tables && tables->entityArtifacts && !tables->entityArtifacts->sheets.empty())
    artifactLevels.assign(tables->entityArtifacts->sheets[0].list.size(), 0);
  isInit = true;
}
