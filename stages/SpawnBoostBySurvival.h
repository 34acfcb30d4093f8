#pragma once
// Raises the mob limit the longer the player survives on a normal stage: after startDelay seconds the
// multiplier grows by stepPerTick every tickSeconds up to maxMultiplier, the limit (base x multiplier,
// halves to even) capped at maxAbsoluteMobLimit. Every transition sets it back to the base.

#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

class SpawnBoostBySurvival : public Singleton<SpawnBoostBySurvival> {
 public:
  float startDelay = 10;
  float tickSeconds = 1;
  float stepPerTick = 0.01f;
  float maxMultiplier = 2;
  int maxAbsoluteMobLimit = 16;  // 0 or less: no cap
  int _baseMobLimit = 8;
  int _baseMobOriginLimit = 8;
  float _multiplier = 1;

  void Awake() override;
  void OnEnable() override;   // hears the stage transitions
  void OnDisable() override;  // and stops hearing them and boosting

  void OnStageTransition(const StageData& data);
  void Apply();               // recomputes and stores the mob limit (normal stages only)
  void Text();                // debug label "MobBoosterTmp", when registered
  void StopLoop();
  void NotifyPlayerDeath();   // multiplier back to 1

 private:
  engine::Routine IeWaitAndBind();
  engine::Routine IeBoost();

  engine::Coroutine _loopCo;
  EventSubscription _stageTransition;
};
