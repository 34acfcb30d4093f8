#include "rewards/RankRewardManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void RankRewardManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine RankRewardManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}
