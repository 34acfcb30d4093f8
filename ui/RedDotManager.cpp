#include "ui/RedDotManager.h"

#include "foundation/Admin.h"
#include "rewards/PassAchManager.h"

namespace {
bool FirstStartCompleted() {
  const Admin* admin = Admin::Instance();
  return admin && admin->isFirstStartCompleted;
}
bool PassesReady() {
  const PassAchManager* passes = PassAchManager::Instance();
  return passes && passes->isInit;
}
}  // namespace

void RedDotManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine RedDotManager::IeInit() {
  co_await engine::WaitUntil(&FirstStartCompleted);
  co_await engine::WaitUntil(&PassesReady);
  IsInit = true;
}
