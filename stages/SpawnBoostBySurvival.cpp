/*
 * Ties the spawner's mob limit to survival time through two chained coroutines. A stage transition
 * stops the running loop and starts a short bind routine, which resets the multiplier, applies it
 * and then starts the loop that raises it. These steps and a player's death all end in Apply, the
 * one place here that writes to SpawnManager.
 */
#include "stages/SpawnBoostBySurvival.h"

#include <algorithm>
#include <cmath>

#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

namespace {
bool OnNormalStage() {
  const StageManager* stages = StageManager::Instance();
  return stages && stages->CurrentStageType() == Dev::StageType::Normal;
}
}  // namespace

void SpawnBoostBySurvival::Awake() {
  Singleton<SpawnBoostBySurvival>::Awake();
  maxMultiplier = 2;
  maxAbsoluteMobLimit = 16;
}

void SpawnBoostBySurvival::OnEnable() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &SpawnBoostBySurvival::OnStageTransition);
  }
}

void SpawnBoostBySurvival::OnDisable() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = {};
  StopLoop();
}

void SpawnBoostBySurvival::OnStageTransition(const StageData&) {
  StopLoop();
  // Stopped by name first, so two transitions in quick succession leave one bind routine and hence
  // one loop.
  StopCoroutine("IeWaitAndBind");
  StartCoroutine(IeWaitAndBind(), "IeWaitAndBind");
}

void SpawnBoostBySurvival::StopLoop() {
  if (_loopCo) StopCoroutine(_loopCo);
  _loopCo = {};
}

engine::Routine SpawnBoostBySurvival::IeWaitAndBind() {
  if (!OnNormalStage()) co_return;  // no boost in the dungeons
  co_await engine::WaitForEndOfFrame{};
  _multiplier = 1;
  _baseMobLimit = _baseMobOriginLimit;
  Apply();
  _loopCo = StartCoroutine(IeBoost(), "IeBoost");
}

engine::Routine SpawnBoostBySurvival::IeBoost() {
  if (startDelay > 0) co_await engine::WaitForSeconds(startDelay);
  while (true) {
    if (!OnNormalStage()) co_return;
    if (_multiplier < maxMultiplier) {
      _multiplier = std::min(_multiplier + stepPerTick, maxMultiplier);
      Apply();
    }
    co_await engine::WaitForSeconds(tickSeconds);
  }
}

void SpawnBoostBySurvival::Apply() {
  if (!OnNormalStage()) return;
  // With a base of 8, a multiplier of 1.06 gives 8.48 and stays at 8, while 1.07 gives 8.56 and
  // raises the limit to 9; 2.0 gives 16, the default cap.
  int v = static_cast<int>(std::nearbyint(_multiplier * static_cast<float>(_baseMobLimit)));  // halves to even
  Text();
  if (maxAbsoluteMobLimit >= 1) v = std::min(v, maxAbsoluteMobLimit);
  v = std::max(v, 1);
  SpawnManager* spawns = SpawnManager::Instance();
  if (spawns && v != spawns->MobLimitCount()) spawns->MobLimitCount(v);
}

void SpawnBoostBySurvival::Text() {
  Admin* admin = Admin::Instance();
  if (!admin) return;
  auto it = admin->tmpsDic.find("MobBoosterTmp");
  if (it != admin->tmpsDic.end() && it->second) it->second->SetText(engine::Format("{0:0}%", _multiplier * 100));
}

// The loop is not stopped, so growth resumes at its next tick without a second startDelay.
void SpawnBoostBySurvival::NotifyPlayerDeath() {
  _multiplier = 1;
  Apply();
}
