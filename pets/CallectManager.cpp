#include "pets/CallectManager.h"

#include "engine/core/Routine.h"
#include "foundation/TablesReady.h"

void CallectManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CallectManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  isInit = true;
}

std::map<Dev::CallPetType, float> CallectManager::TotalStats() const {
  std::map<Dev::CallPetType, float> totals;
  for (int i = 0; i < Dev::GetEnumCount<Dev::CallPetType>(); ++i) totals[static_cast<Dev::CallPetType>(i)] = 0;
  return totals;
}
