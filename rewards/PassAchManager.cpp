#include "rewards/PassAchManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"
#include "ui/RedDotManager.h"

void PassAchManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine PassAchManager::IeInit() {
  co_await WaitReady<TableManager>();
  isInit = true;
}

// ---- what the badge registry asks of the passes: whether they have loaded
namespace {
[[maybe_unused]] const bool kServesRedDots = (RedDotManager::passesReady = [] {
  const PassAchManager* passes = PassAchManager::Instance();
  return passes && passes->isInit;
}, true);
}  // namespace
