#include "growth/GrowthStats.h"

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"

namespace {
int sharedPasses = 0;  // open passes; back to 0 when each purchase's broadcast ends
}

void GrowthStats::Recompute() {
  if (sharedPasses > 0) return;
  if (DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath)) holder->StatData->Init();
}

GrowthStats::SharedPass::SharedPass() { ++sharedPasses; }
GrowthStats::SharedPass::~SharedPass() { --sharedPasses; }
